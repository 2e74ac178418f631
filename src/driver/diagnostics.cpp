#include "driver/diagnostics.h"

#include <algorithm>
#include <ostream>

#include "model/error_catalogue.h"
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

// Control bytes would move the terminal's cursor: they show as '?'.
char shown(char c) {
  auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && c != '\t') || b == 0x7F ? '?' : c;
}

}  // namespace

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
  for (char c : line) out += shown(c);
  out += '\n';
  out += kIndent;
  // Tabs stay tabs, so the caret lines up however wide the terminal draws them.
  for (size_t i = 0; i < caret; ++i) out += i < line.size() && line[i] == '\t' ? '\t' : ' ';
  out += "^\n";
  return out;
}

std::string format_diagnostic(const RecordedError& error) {
  std::string out = prefix(error, "error") + error_text(error) + " " + error_tag(error) + "\n";
  out += source_excerpt(error);
  for (const Note& note : error.notes) {
    out += prefix(note.at, "note") + note.text + "\n";
    out += source_excerpt(note.at);
  }
  return out;
}

std::string format_warning(const Warning& warning) {
  std::string out = prefix(warning, "warning") + warning.text + " [-W" + warning.name + "]\n";
  return out + source_excerpt(warning);
}

void report_errors_to(CompileRun& run, std::ostream& err) {
  run.on_error = [&err](const RecordedError& e) { err << format_diagnostic(e) << std::flush; };
  run.on_warning = [&err](const Warning& w) { err << format_warning(w) << std::flush; };
}

}  // namespace sc
