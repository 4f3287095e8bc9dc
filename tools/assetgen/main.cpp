// vorlanx-assetgen GAME_DIR [--sheet FILE.bmp] [--sound-report]
//
// Writes every picture and sound of the game into GAME_DIR/pics and
// GAME_DIR/sounds, and the Windows program's icon to GAME_DIR/vorlanx.ico.
// The output is the same bytes on every run. --sound-report prints the
// length, loudness and true peak of every sound written.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "output.h"
#include "sound_synth.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorlanx-assetgen GAME_DIR [--sheet FILE.bmp] [--sound-report]\n");
    return 2;
  }
  std::string sheetPath;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
      sheetPath = argv[++i];
    } else if (std::strcmp(argv[i], "--sound-report") == 0) {
      assetgen::snd::reportSounds = true;
    } else {
      std::fprintf(stderr, "vorlanx-assetgen: unknown argument '%s'\n", argv[i]);
      return 2;
    }
  }
  assetgen::Output out(argv[1]);
  assetgen::makeGamePictures(out);
  assetgen::makeScreenPictures(out);
  assetgen::makeSounds(out);
  if (!assetgen::writeIcon(std::filesystem::path(argv[1]) / "vorlanx.ico")) {
    std::fprintf(stderr, "vorlanx-assetgen: cannot write the icon\n");
    return 1;
  }
  if (!sheetPath.empty() && !assetgen::saveBmp(assetgen::contactSheet(out.pictures()), sheetPath)) {
    std::fprintf(stderr, "vorlanx-assetgen: cannot write %s\n", sheetPath.c_str());
    return 1;
  }
  if (out.failed()) {
    std::fprintf(stderr, "vorlanx-assetgen: some files could not be written\n");
    return 1;
  }
  return 0;
}
