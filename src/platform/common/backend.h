// What the shared platform code needs from the backend that is linked.
#pragma once

namespace plat {

// True between a successful audioOpen() and audioClose(). Buffers can only be
// created while the device is open.
bool audioIsOpen();

}  // namespace plat
