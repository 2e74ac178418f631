// Little-endian appends to a byte string, whatever the host's byte order.
#ifndef SC_MODEL_BYTE_WRITER_H_
#define SC_MODEL_BYTE_WRITER_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace sc {

inline void put_u8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }

inline void put_u16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

inline void put_i16(std::string& out, int16_t v) { put_u16(out, static_cast<uint16_t>(v)); }

inline void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void put_i32(std::string& out, int32_t v) { put_u32(out, static_cast<uint32_t>(v)); }

// The same layouts stored through a pointer into a buffer the caller has
// sized, for arrays too large to grow a byte at a time. Each returns the
// position after what it stored.
inline char* store_u8(char* p, uint8_t v) {
  *p = static_cast<char>(v);
  return p + 1;
}

inline char* store_u16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
  return p + 2;
}

inline char* store_i16(char* p, int16_t v) { return store_u16(p, static_cast<uint16_t>(v)); }

inline char* store_f64(char* p, double v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof v);
  } else {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  return p + 8;
}

}  // namespace sc

#endif  // SC_MODEL_BYTE_WRITER_H_
