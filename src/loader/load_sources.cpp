#include "loader/load_sources.h"

#include "loader/line_handlers.h"
#include "loader/load_context.h"
#include "loader/runtime_failure.h"
#include "loader/train_handlers.h"
#include "model/error_catalogue.h"

namespace sc {

void load_sources(CompilerState& state, SourceFiles& sources) {
  LoadContext ctx(state, sources);
  try {
    if (load_line_source(ctx) == Next::kLeave) return;
    load_train_source(ctx);
  } catch (const RuntimeFailure&) {
    // The one trap for run-time failures: close, delete what is left, error 25.
    ctx.record(ErrorCode::kRuntime);
    ctx.close();
    sources.remove(SourceKind::kLine);
    sources.remove(SourceKind::kTrain);
  }
}

}  // namespace sc
