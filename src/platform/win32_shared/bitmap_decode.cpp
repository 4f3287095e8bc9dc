// BMP decoding on Windows: the shared decoder, which reads the same files as
// the desktop's and refuses the same damage.
#include "platform/common/backend.h"
#include "platform/common/bmp_decode.h"

namespace plat {

bool decodeBitmap(const uint8_t* bytes, size_t size, DecodedBitmap* out) {
  return decodeBmp(bytes, size, out);
}

}  // namespace plat
