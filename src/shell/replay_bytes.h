// The byte coding of recording files: little-endian numbers, LEB128 varints
// and zig-zag signed varints, written to a string and read back with bounds
// checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vx::replay {

// Puts the sign in the lowest bit, so small negative numbers stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3. The signed shift gives all ones for a negative n, which flips the doubled
// value: -3 doubles to -6 and flips to 5.
inline uint64_t zigzag(int64_t n) {
  return (uint64_t(n) << 1) ^ uint64_t(n >> 63);
}

inline int64_t unzigzag(uint64_t z) {
  return int64_t(z >> 1) ^ -int64_t(z & 1);
}

// ---- Writing ---------------------------------------------------------------------

class Writer {
 public:
  void byte(uint8_t b) { out_.push_back(char(b)); }
  void bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
  void u16(uint16_t v) {
    byte(uint8_t(v));
    byte(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) byte(uint8_t(v >> (8 * i)));
  }
  // Seven bits a byte, lowest first, the high bit set while more follow: 300 goes out as AC 02,
  // and 0 still takes one byte.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      byte(uint8_t(v | 0x80));
      v >>= 7;
    }
    byte(uint8_t(v));
  }
  void svarint(int64_t v) { varint(zigzag(v)); }
  void text(std::string_view s) {
    varint(s.size());
    bytes(s.data(), s.size());
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

// ---- Reading ---------------------------------------------------------------------

// Reads within its bytes only; the first read past the end, or a number out
// of its range, marks the reader failed and every later read gives 0.
class Reader {
 public:
  // Keeps a view, not a copy: the bytes must outlive the reader and what rest() returns.
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == in_.size(); }
  void fail() { ok_ = false; }
  uint8_t byte() {
    if (!ok_ || at_ >= in_.size()) return fail(), 0;
    return uint8_t(in_[at_++]);
  }
  bool bytes(void* data, size_t size) {
    // Compares with what is left because at_ + size could wrap for a huge size; at_ never passes
    // in_.size(), so the subtraction cannot.
    if (!ok_ || in_.size() - at_ < size) return fail(), false;
    std::memcpy(data, in_.data() + at_, size);
    at_ += size;
    return true;
  }
  uint16_t u16() {
    // Read in its own statement, as the operands of | have no fixed order.
    uint16_t lo = byte();
    return uint16_t(lo | (byte() << 8));
  }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(byte()) << (8 * i);
    return v;
  }
  uint64_t varint() {
    uint64_t v = 0;
    // Ten bytes at most. Past the end byte() gives 0, which ends the loop with the bits read so
    // far, so a value counts only while ok() holds.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      v |= uint64_t(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    return fail(), 0;
  }
  int64_t svarint() { return unzigzag(varint()); }
  int32_t i32() {
    const int64_t v = svarint();
    if (v < INT32_MIN || v > INT32_MAX) return fail(), 0;
    return int32_t(v);
  }
  uint32_t count(uint64_t limit) {
    const uint64_t v = varint();
    if (v > limit) return fail(), 0;
    return uint32_t(v);
  }
  std::string text(size_t limit) {
    // The limit is checked before the string is allocated, so a damaged length cannot ask for more
    // than that.
    const uint32_t size = count(limit);
    std::string s(size, '\0');
    if (!bytes(s.data(), size)) return {};
    return s;
  }
  size_t left() const { return in_.size() - at_; }
  std::string_view rest() const { return ok_ ? in_.substr(at_) : std::string_view(); }
  void skip(size_t size) {
    if (!ok_ || left() < size) return fail();
    at_ += size;
  }

 private:
  std::string_view in_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace vx::replay
