/*
 * Turns a result code into a fixed text through one switch; the texts are string literals, so they
 * stay valid for the whole run and are not to be freed.
 */
#include "platform/result.h"

namespace plat {

const char* resultName(int result) {
  switch (result) {
    case kErrGeneric:
      return "ERR_GENERIC";
    case kErrInvalidParams:
      return "ERR_INVALIDPARAMS";
    case kErrInvalidRect:
      return "ERR_INVALIDRECT";
    case kErrSurfaceLost:
      return "ERR_SURFACELOST";
    case kErrNoSurface:
      return "ERR_NOSURFACE";
    case kErrNoDisplay:
      return "ERR_NODISPLAY";
    case kErrInvalidMode:
      return "ERR_INVALIDMODE";
    case kErrOutOfMemory:
      return "ERR_OUTOFMEMORY";
    case kErrNoDevice:
      return "ERR_NODEVICE";
    case kErrInputLost:
      return "ERR_INPUTLOST";
    case kErrNoWindow:
      return "ERR_NOWINDOW";
    case kErrRenderer:
      return "ERR_RENDERER";
    case kErrBusy:
      return "ERR_BUSY";
    // Any value without a case above, kOk among them, gives null rather than a text, so check
    // before printing.
    default:
      return nullptr;
  }
}

}  // namespace plat
