#include "platform/win32/dropped_files.h"

#include "platform/common/message_queue.h"
#include "platform/win32_shared/unicode.h"

namespace plat::win {

std::vector<std::string> droppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  if (drop == nullptr) return paths;
  // Index 0xFFFFFFFF asks for the number of files.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length without the terminating NUL; names may be longer than MAX_PATH.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0) continue;
    std::wstring name(static_cast<size_t>(length) + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(copied);
    std::string path = narrow(name);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

void postDroppedFiles(HDROP drop) {
  if (drop == nullptr) return;
  for (const std::string& path : droppedPaths(drop)) messages::postDroppedFile(path);
  DragFinish(drop);
}

}  // namespace plat::win
