// Result codes of the platform layer. 0 is success; every other value names
// one failure. The engine shows these names when the display cannot be set up.
#pragma once

namespace plat {

enum Result : int {
  kOk = 0,
  kErrGeneric = 1,        // unspecified failure
  kErrInvalidParams = 2,  // a null handle or a nonsensical argument
  kErrInvalidRect = 3,    // a copy rectangle that does not lie inside both surfaces
  kErrSurfaceLost = 4,    // the display was taken away; restore, then redraw
  kErrNoSurface = 5,      // the surface holds no pixels (failed load)
  kErrNoDisplay = 6,      // no display could be opened
  kErrInvalidMode = 7,    // the requested display size or depth cannot be shown
  kErrOutOfMemory = 8,    // an allocation failed
  kErrNoDevice = 9,       // the input or audio device is not there
  kErrInputLost = 10,     // the device lost its focus; acquire it again
  kErrNoWindow = 11,      // the window is missing or was closed
  kErrRenderer = 12,      // no renderer could draw to the window
  kErrBusy = 13,          // the surface is locked for text
};

// The symbolic name of a result ("ERR_SURFACELOST"), or nullptr for a value
// that is not a Result.
const char* resultName(int result);

}  // namespace plat
