// The base protocol of a language server: each message is a header block
// ("Content-Length: N", other headers ignored, a blank line) followed by N
// bytes of JSON.
#ifndef SC_TOOLS_LSP_MESSAGE_STREAM_H_
#define SC_TOOLS_LSP_MESSAGE_STREAM_H_

#include <cstddef>
#include <iosfwd>
#include <string>

namespace sc::lsp {

// A client never sends a document this large; a longer body is read and
// dropped rather than held in memory.
inline constexpr size_t kMaxMessageBytes = size_t{64} << 20;

enum class ReadStatus {
  kMessage,    // `body` holds one message
  kBadHeader,  // a header block without a usable Content-Length; skipped
  kTooLarge,   // a body over kMaxMessageBytes; skipped
  kEnd,        // the input ended
};

// Reads the next message into `body`.
ReadStatus read_message(std::istream& in, std::string* body);

// Writes one message and flushes it: the client waits for it.
void write_message(std::ostream& out, const std::string& body);

}  // namespace sc::lsp

#endif  // SC_TOOLS_LSP_MESSAGE_STREAM_H_
