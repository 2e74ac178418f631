// Little-endian appends to a byte string, whatever the host's byte order.
#ifndef SC_MODEL_BYTE_WRITER_H_
#define SC_MODEL_BYTE_WRITER_H_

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

inline void put_f64(std::string& out, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

}  // namespace sc

#endif  // SC_MODEL_BYTE_WRITER_H_
