#include "tools/diagnostic_printer.h"

#include <ostream>

#include "driver/diagnostics.h"
#include "tools/command_messages.h"
#include "model/windows_1252.h"

namespace sc {
namespace {

void append_spot(std::string& out, const SourceSpot& at) {
  if (at.located()) {
    out += "\"file\":";
    append_json_string(out, at.file);
    out += ",\"line\":" + std::to_string(at.line) + ",\"column\":" + std::to_string(at.column);
  } else {
    out += "\"file\":null,\"line\":null,\"column\":null";
  }
}

void append_notes(std::string& out, const std::vector<Note>& notes) {
  out += "\"notes\":[";
  for (size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) out += ',';
    out += '{';
    append_spot(out, notes[i].at);
    out += ",\"message\":";
    append_json_string(out, notes[i].text);
    out += '}';
  }
  out += ']';
}

// The fields every object has, in one order.
std::string json_object(const SourceSpot& at, const char* severity, const std::string& code,
                        const std::string& position, const std::string& message,
                        const std::vector<Note>& notes) {
  std::string out = "{";
  append_spot(out, at);
  out += ",\"severity\":\"" + std::string(severity) + "\",\"code\":";
  if (code.empty()) {
    out += "null";
  } else {
    append_json_string(out, code);
  }
  out += ",\"position\":" + position + ",\"message\":";
  append_json_string(out, message);
  out += ',';
  append_notes(out, notes);
  return out + "}";
}

}  // namespace

std::string json_diagnostic(const RecordedError& error) {
  std::string position = error.position ? std::to_string(*error.position) : "null";
  return json_object(error, "error", "E" + std::to_string(error.code), position,
                     error_text(error), error.notes);
}

std::string json_warning(const Warning& warning) {
  return json_object(warning, "warning", "-W" + warning.name, "null", warning.text, {});
}

std::string json_failure(const std::string& message) {
  return json_object(SourceSpot{}, "error", "", "null", message, {});
}

void DiagnosticPrinter::attach(CompileRun& run) {
  run.on_error = [this](const RecordedError& e) { error(e); };
  run.on_warning = [this](const Warning& w) { warning(w); };
}

void DiagnosticPrinter::put(const std::string& text) { err_ << text << std::flush; }

void DiagnosticPrinter::error(const RecordedError& e) {
  put(format_ == DiagnosticsFormat::kJson ? json_diagnostic(e) + "\n" : format_diagnostic(e));
}

void DiagnosticPrinter::warning(const Warning& w) {
  if (silenced_.contains(w.name)) return;
  ++warnings_;
  put(format_ == DiagnosticsFormat::kJson ? json_warning(w) + "\n" : format_warning(w));
}

void DiagnosticPrinter::shown(const std::string& message) {
  put((format_ == DiagnosticsFormat::kJson ? json_failure(message) : message) + "\n");
}

void DiagnosticPrinter::failure(const std::string& command, const std::string& text) {
  if (format_ == DiagnosticsFormat::kJson) {
    put(json_failure(text) + "\n");
  } else {
    put(error_prefix(command) + text + "\n");
  }
}

}  // namespace sc
