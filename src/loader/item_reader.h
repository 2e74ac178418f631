// Reads a source file as a stream of comma-separated items, not as lines.
//
// A blank is a space or a tab; a line end is CR LF, LF or CR. An item ends at
// a comma or a line end, which is consumed with it. Text items drop their
// leading and trailing blanks; a text beginning with a double quote runs to
// the next double quote, across line ends, and the rest up to the separator
// is skipped. Number items are an optional sign and decimal digits; an empty
// item reads as 0. Anything else, and any read once nothing is left, throws
// RuntimeFailure.
#ifndef SC_LOADER_ITEM_READER_H_
#define SC_LOADER_ITEM_READER_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

// The longest text a stored name can hold.
inline constexpr size_t kMaxTextItem = 65535;

class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

  // True exactly when nothing at all remains to be read.
  bool eof() const { return pos_ >= bytes_.size(); }

  std::string read_text();
  int32_t read_int32();
  int16_t read_int16();
  uint8_t read_uint8();

  // Line (from 1) on which the last item read began.
  int line() const { return item_line_; }

 private:
  int64_t read_number(int64_t min, int64_t max);
  void begin_item();
  void skip_blanks();
  bool at_line_end() const;
  void consume_line_end();
  void skip_to_separator();
  void count_lines(size_t from, size_t to);

  std::string_view bytes_;
  size_t pos_ = 0;
  int line_ = 1;
  int item_line_ = 1;
};

}  // namespace sc

#endif  // SC_LOADER_ITEM_READER_H_
