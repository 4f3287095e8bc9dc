// A small file read at once, through openRead, which takes any path.
#include <algorithm>
#include <cerrno>

#include "platform/files.h"

namespace plat {

bool readWhole(const char* path, size_t limit, std::string* contents) {
  contents->clear();
  const ReadFile file = openRead(path);
  if (!file) return false;
  char chunk[4096];
  while (contents->size() < limit) {
    const size_t want = std::min(sizeof chunk, limit - contents->size());
    const size_t got = std::fread(chunk, 1, want, file.get());
    contents->append(chunk, got);
    if (got < want) break;
  }
  if (std::ferror(file.get()) != 0) {
    if (errno == 0) errno = EIO;
    return false;
  }
  return true;
}

}  // namespace plat
