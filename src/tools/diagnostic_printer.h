// Where the author commands send their diagnostics: text lines (the shape
// editors jump to) or JSON Lines, one object per diagnostic, on standard error.
#ifndef SC_TOOLS_DIAGNOSTIC_PRINTER_H_
#define SC_TOOLS_DIAGNOSTIC_PRINTER_H_

#include <iosfwd>
#include <set>
#include <string>

#include "model/compile_run.h"

namespace sc {

enum class DiagnosticsFormat { kText, kJson };

// One JSON object, without a line end.
std::string json_diagnostic(const RecordedError& error);
std::string json_warning(const Warning& warning);
// A stop without a number: a shown error, an unreadable file, a refusal.
std::string json_failure(const std::string& message);

class DiagnosticPrinter {
 public:
  DiagnosticPrinter(std::ostream& err, DiagnosticsFormat format) : err_(err), format_(format) {}

  // Prints every error and warning recorded in `run` from now on; the
  // printer must outlive the run.
  void attach(CompileRun& run);
  void error(const RecordedError& error);
  void warning(const Warning& warning);
  // A shown error's message (" Errore n. 1250"), as it stands.
  void shown(const std::string& message);
  // "scenario-compiler COMMAND: error: TEXT".
  void failure(const std::string& command, const std::string& text);

  // A warning of this name is neither printed nor counted.
  void silence(const std::string& name) { silenced_.insert(name); }
  int warnings() const { return warnings_; }
  bool json() const { return format_ == DiagnosticsFormat::kJson; }
  std::ostream& stream() { return err_; }

 private:
  void put(const std::string& text);

  std::ostream& err_;
  DiagnosticsFormat format_;
  int warnings_ = 0;
  std::set<std::string> silenced_;
};

}  // namespace sc

#endif  // SC_TOOLS_DIAGNOSTIC_PRINTER_H_
