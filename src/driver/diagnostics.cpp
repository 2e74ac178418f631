#include "driver/diagnostics.h"

#include <algorithm>
#include <ostream>

#include "model/error_catalogue.h"
#include "model/windows_1252.h"
#include "platform/ui.h"

namespace sc {
namespace {

constexpr const char* kIndent = "    ";
// Longer source lines are cut after this many bytes (or a little after the caret).
constexpr size_t kShownLineBytes = 200;
constexpr size_t kBytesAfterCaret = 20;

// "PATH:LINE:COL: KIND: " or "scenario-compiler: KIND: ".
std::string prefix(const SourceSpot& at, const char* kind) {
  std::string out;
  if (at.located()) {
    out = at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
  } else {
    out = std::string(kProgramName) + ": ";
  }
  return out + kind + ": ";
}

// The source line as UTF-8, one character per Windows-1252 byte; control
// characters would move the terminal's cursor, so they show as '?'.
void append_shown(std::string& out, char c) {
  char16_t cp = code_point_1252(static_cast<unsigned char>(c));
  if (c != '\t' && is_control(cp)) {
    out += '?';
  } else {
    append_utf8(out, cp);
  }
}

}  // namespace

std::string format_notes(const std::vector<Note>& notes) {
  std::string out;
  for (const Note& note : notes)
    out += prefix(note.at, "note") + note.text + "\n" + source_excerpt(note.at);
  return out;
}

std::string error_tag(const RecordedError& error) {
  std::string tag = "[E" + std::to_string(error.code);
  if (error.position) tag += " at " + std::to_string(*error.position) + " m";
  return tag + "]";
}

std::string error_text(const RecordedError& error) {
  const ErrorInfo* info = find_error(error.code);
  std::string text = info ? std::string(info->text) : std::string("unknown error");
  if (!error.detail.empty()) text += ": " + error.detail;
  return text;
}

std::string source_excerpt(const SourceSpot& at) {
  if (!at.located()) return "";
  size_t caret = static_cast<size_t>(std::max(at.column, 1)) - 1;
  size_t keep = std::max(kShownLineBytes, caret + 1 + kBytesAfterCaret);
  std::string line = at.source_line.substr(0, keep);
  std::string out = kIndent;
  for (char c : line) append_shown(out, c);
  out += '\n';
  out += kIndent;
  // One column per source byte, since each is one character; tabs stay tabs,
  // so the caret lines up however wide the terminal draws them.
  for (size_t i = 0; i < caret; ++i) out += i < line.size() && line[i] == '\t' ? '\t' : ' ';
  out += "^\n";
  return out;
}

std::string format_diagnostic(const RecordedError& error) {
  std::string out = prefix(error, "error") + error_text(error) + " " + error_tag(error) + "\n";
  return out + source_excerpt(error) + format_notes(error.notes);
}

std::string format_warning(const Warning& warning, bool as_error) {
  std::string tag = as_error ? " [-Werror=" + warning.name + "]\n" : " [-W" + warning.name + "]\n";
  std::string out = prefix(warning, as_error ? "error" : "warning") + warning.text + tag;
  out += source_excerpt(warning);
  return out + format_notes(warning.notes);
}

std::string format_fatal(const RecordedError& reason) {
  return prefix(reason, "fatal error") + reason.detail + "\n" + source_excerpt(reason);
}

void report_errors_to(CompileRun& run, std::ostream& err) {
  run.on_error = [&err](const RecordedError& e) { err << format_diagnostic(e) << std::flush; };
  run.on_warning = [&err](const Warning& w) { err << format_warning(w) << std::flush; };
  run.on_fatal = [&err](const RecordedError& e) { err << format_fatal(e) << std::flush; };
}

}  // namespace sc
