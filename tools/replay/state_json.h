// The program's state as one line of JSON, for the replay runner's "state".
#pragma once

#include <cstdint>
#include <string>

namespace replay {

std::string stateJson(int64_t frame);

}  // namespace replay
