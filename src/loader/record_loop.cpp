#include "loader/record_loop.h"

#include "loader/keywords.h"
#include "loader/record_checks.h"
#include "loader/record_table.h"

namespace sc {

bool find_general_section(LoadContext& ctx, bool heading_may_end_file) {
  ItemReader& in = ctx.in();
  std::optional<ItemSpot> skipped;
  while (!in.eof()) {
    std::string item = in.read_text();
    in.begin_record();
    bool at_end = in.eof();
    if (at_end && !heading_may_end_file) return false;
    if (is_general_heading(item)) {
      warn_before_general(ctx, skipped);
      return true;
    }
    if (at_end) return false;
    note_before_general(ctx, item, skipped);
  }
  return false;
}

Next dispatch_record(LoadContext& ctx, const std::string& item) {
  Next next = Next::kGoOn;
  ctx.diag.current_row = nullptr;
  for (const RecordRow& row : record_table(ctx.part).rows) {
    if (next != Next::kGoOn) break;
    if (!matches(row, item)) continue;
    if (row.needs_plan && !ctx.run.with_plan) continue;
    if (ctx.diag.current_row == nullptr) ctx.diag.current_row = &row;
    next = row.handler(ctx, item);
  }
  return next;
}

Next read_record_lines(LoadContext& ctx) {
  ItemReader& in = ctx.in();
  std::string item;
  while (true) {
    if (in.eof()) return Next::kEndOfFile;
    item = in.read_text();
    if (in.eof()) return Next::kEndOfFile;
    for (int skip = 0; skip < 2 && contains_exact(item, "-"); ++skip) {
      item = in.read_text();
      if (in.eof()) return Next::kEndOfFile;
    }
    begin_record(ctx, item);
    Next next = dispatch_record(ctx, item);
    ctx.report_record();
    if (next != Next::kGoOn) return next;
    check_record(ctx, item);
  }
}

}  // namespace sc
