#include "tools/lsp/message_stream.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <string_view>

namespace sc::lsp {
namespace {

constexpr std::string_view kLengthHeader = "content-length:";

// The header line without its CR LF (a bare LF is taken too); false at the
// end of the input.
bool read_header_line(std::istream& in, std::string* line) {
  if (!std::getline(in, *line)) return false;
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

bool starts_with_any_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The value of a Content-Length header, or -1 when it is not a number.
long long length_of(std::string_view line) {
  std::string_view value = line.substr(kLengthHeader.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  long long length = -1;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
  if (ec != std::errc() || end != value.data() + value.size() || length < 0) return -1;
  return length;
}

bool skip_bytes(std::istream& in, unsigned long long count) {
  char buffer[65536];
  while (count > 0) {
    std::streamsize chunk =
        static_cast<std::streamsize>(std::min<unsigned long long>(count, sizeof buffer));
    in.read(buffer, chunk);
    if (in.gcount() != chunk) return false;
    count -= static_cast<unsigned long long>(chunk);
  }
  return true;
}

}  // namespace

ReadStatus read_message(std::istream& in, std::string* body) {
  long long length = -1;
  bool any_header = false;
  std::string line;
  while (true) {
    if (!read_header_line(in, &line)) return ReadStatus::kEnd;
    if (line.empty()) {
      // Blank lines before any header are stray line ends: pass over them.
      if (any_header) break;
      continue;
    }
    any_header = true;
    if (starts_with_any_case(line, kLengthHeader)) length = length_of(line);
  }
  if (length < 0) return ReadStatus::kBadHeader;
  if (static_cast<unsigned long long>(length) > kMaxMessageBytes) {
    return skip_bytes(in, static_cast<unsigned long long>(length)) ? ReadStatus::kTooLarge
                                                                   : ReadStatus::kEnd;
  }
  body->resize(static_cast<size_t>(length));
  in.read(body->data(), length);
  if (in.gcount() != length) return ReadStatus::kEnd;
  return ReadStatus::kMessage;
}

void write_message(std::ostream& out, const std::string& body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}

}  // namespace sc::lsp
