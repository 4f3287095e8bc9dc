#include "output.h"
namespace assetgen {
Canvas contactSheet(const std::vector<std::pair<std::string, Canvas>>&) { return Canvas(1, 1); }
}
