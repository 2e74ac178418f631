#include "loader/item_reader.h"

#include "loader/runtime_failure.h"

namespace sc {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Beyond this many digits every value is out of range anyway.
constexpr int kMaxDigits = 18;

}  // namespace

void ItemReader::begin_item() {
  if (eof()) throw RuntimeFailure();
  item_line_ = line_;
}

void ItemReader::skip_blanks() {
  while (!eof() && is_blank(bytes_[pos_])) ++pos_;
}

bool ItemReader::at_line_end() const { return !eof() && is_line_end(bytes_[pos_]); }

void ItemReader::consume_line_end() {
  if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

void ItemReader::count_lines(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (bytes_[i] == '\n' || (bytes_[i] == '\r' && (i + 1 >= to || bytes_[i + 1] != '\n'))) {
      ++line_;
    }
  }
}

// Consumes everything up to and including the next comma or line end.
void ItemReader::skip_to_separator() {
  while (!eof()) {
    if (bytes_[pos_] == ',') {
      ++pos_;
      return;
    }
    if (at_line_end()) {
      consume_line_end();
      return;
    }
    ++pos_;
  }
}

std::string ItemReader::read_text() {
  begin_item();
  skip_blanks();
  if (!eof() && bytes_[pos_] == '"') {
    size_t close = bytes_.find('"', pos_ + 1);
    if (close == std::string_view::npos) throw RuntimeFailure();
    if (close - pos_ - 1 > kMaxTextItem) throw RuntimeFailure();
    std::string text(bytes_.substr(pos_ + 1, close - pos_ - 1));
    count_lines(pos_ + 1, close);
    pos_ = close + 1;
    skip_to_separator();
    return text;
  }
  size_t start = pos_;
  while (!eof() && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) ++pos_;
  size_t end = pos_;
  while (end > start && is_blank(bytes_[end - 1])) --end;
  if (end - start > kMaxTextItem) throw RuntimeFailure();
  if (!eof()) {
    if (bytes_[pos_] == ',') {
      ++pos_;
    } else {
      consume_line_end();
    }
  }
  return std::string(bytes_.substr(start, end - start));
}

int64_t ItemReader::read_number(int64_t min, int64_t max) {
  begin_item();
  skip_blanks();
  if (eof()) return 0;
  if (bytes_[pos_] == ',') {
    ++pos_;
    return 0;
  }
  if (at_line_end()) {
    consume_line_end();
    return 0;
  }
  bool negative = false;
  if (bytes_[pos_] == '+' || bytes_[pos_] == '-') {
    negative = bytes_[pos_] == '-';
    ++pos_;
  }
  int64_t value = 0;
  int digits = 0;
  int significant = 0;
  while (!eof() && is_digit(bytes_[pos_])) {
    ++digits;
    if (value > 0 || bytes_[pos_] != '0') {
      if (++significant > kMaxDigits) throw RuntimeFailure();
    }
    value = value * 10 + (bytes_[pos_] - '0');
    ++pos_;
  }
  if (digits == 0) throw RuntimeFailure();
  if (!eof() && !is_blank(bytes_[pos_]) && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) {
    throw RuntimeFailure();
  }
  if (negative) value = -value;
  if (value < min || value > max) throw RuntimeFailure();
  skip_blanks();
  if (!eof()) {
    if (bytes_[pos_] == ',') {
      ++pos_;
    } else if (at_line_end()) {
      consume_line_end();
    }
  }
  return value;
}

int32_t ItemReader::read_int32() {
  return static_cast<int32_t>(read_number(INT32_MIN, INT32_MAX));
}

int16_t ItemReader::read_int16() {
  return static_cast<int16_t>(read_number(INT16_MIN, INT16_MAX));
}

uint8_t ItemReader::read_uint8() { return static_cast<uint8_t>(read_number(0, UINT8_MAX)); }

}  // namespace sc
