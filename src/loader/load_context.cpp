#include "loader/load_context.h"

#include "loader/keywords.h"
#include "loader/runtime_failure.h"
#include "model/error_catalogue.h"

namespace sc {

void LoadContext::open(SourceKind kind) {
  last_kind = kind;
  std::optional<std::string> bytes = sources.read(kind);
  if (!bytes) throw RuntimeFailure();
  open_bytes = std::move(*bytes);
  open_kind = kind;
  reader = std::make_unique<ItemReader>(open_bytes);
}

void LoadContext::close() {
  reader.reset();
  open_bytes.clear();
  open_kind.reset();
}

void LoadContext::record(ErrorCode code, std::optional<int32_t> position) {
  std::string file;
  int line = 0;
  if (open_kind) {
    file = sources.display_name(*open_kind);
    line = reader->line();
  } else if (code == ErrorCode::kRuntime) {
    file = sources.display_name(last_kind);
  }
  record_error(state, code, position, file, line);
}

Next LoadContext::leave_with(ErrorCode code, std::optional<int32_t> position) {
  std::optional<SourceKind> kind = open_kind;
  record(code, position);
  close();
  if (kind) sources.remove(*kind);
  return Next::kLeave;
}

Next LoadContext::beyond_end(int32_t position) {
  record(ErrorCode::kBeyondEnd, position);
  return Next::kEndOfFile;
}

Next LoadContext::after_placing(std::optional<ErrorCode> refused, int32_t position) {
  if (refused) return leave_with(*refused, position);
  if (state.errorCode != 0) return leave_with(recorded_error(state), position);
  return Next::kGoOn;
}

Next read_record_lines(LoadContext& ctx, RecordDispatch dispatch) {
  ItemReader& in = ctx.in();
  std::string& item = ctx.currentLine;
  while (true) {
    if (in.eof()) return Next::kEndOfFile;
    item = in.read_text();
    if (in.eof()) return Next::kEndOfFile;
    for (int skip = 0; skip < 2 && contains_exact(item, "-"); ++skip) {
      item = in.read_text();
      if (in.eof()) return Next::kEndOfFile;
    }
    Next next = dispatch(ctx, std::string(item));
    if (next != Next::kGoOn) return next;
  }
}

}  // namespace sc
