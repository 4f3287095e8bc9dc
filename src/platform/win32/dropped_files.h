// Files dropped on the window (WM_DROPFILES). Its own piece, so that a drop
// made up by a test goes through the same calls as one from the desktop.
#pragma once

#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs

#include <string>
#include <vector>

namespace plat::win {

// The paths of the files of a drop, as UTF-8, in the drop's order.
std::vector<std::string> droppedPaths(HDROP drop);

// Queues one kFileDropped per file of the drop, in its order, as the other
// backends do for a drop of several files, and frees the drop.
void postDroppedFiles(HDROP drop);

}  // namespace plat::win
