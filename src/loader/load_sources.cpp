#include "loader/load_sources.h"

#include "loader/line_loader.h"
#include "loader/load_context.h"
#include "loader/runtime_failure.h"
#include "loader/train_loader.h"
#include "model/error_catalogue.h"

namespace sc {

namespace {

// The loader is done with the open source, if any: read through, or left
// after an error.
void consume_open(LoadContext& ctx) {
  std::optional<SourceKind> kind = ctx.open_kind;
  ctx.close();
  if (kind) ctx.sources.consumed(*kind);
}

}  // namespace

// Every source is reported consumed here, the moment the loader is done
// with it: the line source before the train source is opened.
void load_sources(CompilerState& state, CompileRun& run, SourceFiles& sources) {
  LoadContext ctx(state, run, sources);
  try {
    Next next = load_line_source(ctx);
    consume_open(ctx);
    if (next == Next::kLeave) return;
    finish_line_source(ctx);
    next = load_train_source(ctx);
    consume_open(ctx);
    if (next == Next::kLeave) return;
    finish_train_source(ctx);
  } catch (const RuntimeFailure& failure) {
    // The one trap for run-time failures: error 25, then both sources are done.
    ctx.record_failure(failure);
    ctx.close();
    sources.consumed(SourceKind::kLine);
    sources.consumed(SourceKind::kTrain);
  }
}

}  // namespace sc
