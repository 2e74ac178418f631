// Little-endian reads from a byte string that never go past its end: a read
// that does not fit returns 0 and leaves the reader failed for good.
#ifndef SC_MODEL_BYTE_READER_H_
#define SC_MODEL_BYTE_READER_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sc {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool at_end() const { return ok_ && pos_ == bytes_.size(); }
  // Bytes taken so far; a failed read takes none.
  size_t position() const { return pos_; }

  uint8_t u8() { return static_cast<uint8_t>(take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(take(2)); }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(take(4))); }

  double f64() {
    uint64_t bits = take(8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

  std::string text(size_t n) {
    if (!fits(n)) return {};
    std::string out(bytes_.substr(pos_, n));
    pos_ += n;
    return out;
  }

 private:
  bool fits(size_t n) {
    if (ok_ && bytes_.size() - pos_ >= n) return true;
    ok_ = false;
    return false;
  }

  // Requires: n <= 8.
  uint64_t take(size_t n) {
    if (!fits(n)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
      v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    }
    pos_ += n;
    return v;
  }

  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace sc

#endif  // SC_MODEL_BYTE_READER_H_
