// Where generated files go, and the record of what was written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

class Output {
 public:
  explicit Output(std::filesystem::path gameDir) : gameDir_(std::move(gameDir)) {}

  // Writes a picture at `relativePath` (for example "pics/ufo/ufo1.bmp").
  void picture(const std::string& relativePath, const Canvas& canvas);
  // Writes interleaved 16-bit samples of `channels` channels at 44,100 a
  // second as a RIFF WAVE file.
  void sound(const std::string& relativePath, const std::vector<int16_t>& samples, int channels);

  bool failed() const { return failed_; }
  const std::vector<std::pair<std::string, Canvas>>& pictures() const { return pictures_; }

 private:
  std::filesystem::path gameDir_;
  bool failed_ = false;
  std::vector<std::pair<std::string, Canvas>> pictures_;
};

// Each generator writes one family of files.
void makeGamePictures(Output& out);    // aliens, ship, weapons, explosions, saucer, pods,
                                       // babies, shields, debris, stars, status bar, boss
void makeScreenPictures(Output& out);  // menus, fonts, cursor, panels, instructions,
                                       // logos, ending
void makeSounds(Output& out);          // effects and music

// The program's icon as an .ico file (for the Windows build); false when it
// cannot be written.
bool writeIcon(const std::filesystem::path& path);

// One picture showing every generated picture with its path.
Canvas contactSheet(const std::vector<std::pair<std::string, Canvas>>& pictures);

}  // namespace assetgen
