/*
 * Carries out the steps every handler of one load shares. It opens a source and keeps its bytes,
 * and it turns an error code or a run-time failure into a recorded error that points at the item
 * of the current record that caused it. It also builds warnings and notes from which record first
 * took each cell. located builds an error, tell_unread adds which lines go unread, and record,
 * leave_with and beyond_end hand the result to record_error. claim and note_approach need the
 * record's reader open, because an owner keeps the spot of its item 1.
 */
#include "loader/load_context.h"

#include <algorithm>
#include <cstddef>

#include "loader/keywords.h"
#include "loader/read_extent.h"
#include "loader/record_checks.h"
#include "loader/record_names.h"
#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/error_catalogue.h"
#include "model/kinds/object_kind.h"
#include "model/record_layout.h"

namespace sc {
namespace {

constexpr size_t kNoItem = SIZE_MAX;

// The item of its record an error points at; kNoItem for errors that have
// no source line of their own.
size_t blamed_item(ErrorCode code) {
  // Codes not listed here blame item 1, the first item after the keyword; kStationLength, for
  // example, blames item 3.
  switch (code) {
    case ErrorCode::kRepetitionEnd: return 2;
    case ErrorCode::kStationLength: return 3;
    case ErrorCode::kRepetitionCode:
    case ErrorCode::kStationTableFull:
    case ErrorCode::kCurve: return 0;
    case ErrorCode::kProgressive:
    case ErrorCode::kNoRouteLength:
    case ErrorCode::kNoLineSource:
    case ErrorCode::kNoGeneralSection: return kNoItem;
    default: return 1;
  }
}

std::string in_quotes(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// last_kind is set before the read, so a source that cannot be read is still named by
// record_failure. The bytes stay in source_bytes after close, so spot_at can quote lines of a file
// that is no longer open.
void LoadContext::open(SourceKind kind) {
  last_kind = kind;
  std::optional<std::string> bytes = sources.read(kind);
  if (!bytes) {
    throw RuntimeFailure(RuntimeFailure::Where::kNoSource,
                         "cannot read " + in_quotes(display_name(kind)));
  }
  std::string& kept = source_bytes[static_cast<int>(kind)];
  kept = std::move(*bytes);
  open_kind = kind;
  reader = std::make_unique<ItemReader>(kept);
}

void LoadContext::close() {
  reader.reset();
  open_kind.reset();
}

// Works for either source whether or not it is open, because the quoted line comes from the kept
// bytes.
SourceSpot LoadContext::spot_at(SourceKind kind, const ItemSpot& spot) const {
  SourceSpot at;
  at.file = display_name(kind);
  at.line = spot.line;
  at.column = spot.column();
  at.source_line = std::string(ItemReader::line_of(source_bytes[static_cast<int>(kind)], spot));
  return at;
}

SourceSpot LoadContext::spot_of(size_t index) const {
  // With no open source there is no current record, so an empty spot is returned.
  if (!open_kind) return SourceSpot{};
  return spot_at(*open_kind, reader->record_item(index));
}

void LoadContext::warn(const char* name, std::string text, const SourceSpot& at) {
  // Nothing is built when the run has no warning listener.
  if (!run.on_warning) return;
  Warning w;
  static_cast<SourceSpot&>(w) = at;
  w.name = name;
  w.text = std::move(text);
  run.on_warning(w);
}

RecordedError LoadContext::located(ErrorCode code, std::optional<int32_t> position) const {
  RecordedError e;
  e.code = error_number(code);
  e.position = position;
  size_t item = blamed_item(code);
  // A blamed item needs an open source. Otherwise only three codes get a place, and any other code
  // with no open source keeps an empty spot.
  if (open_kind && item != kNoItem) {
    static_cast<SourceSpot&>(e) = spot_of(item);
  } else if (code == ErrorCode::kNoRouteLength) {
    // The section that should have given it.
    static_cast<SourceSpot&>(e) = spot_at(SourceKind::kLine, diag.general_heading);
  } else if (code == ErrorCode::kNoLineSource || code == ErrorCode::kNoGeneralSection) {
    // The file, but no line of it: the text names it.
    e.file = display_name(SourceKind::kLine);
    e.detail = in_quotes(e.file);
  }
  // For kBeyondEnd the detail is replaced. A negative position says the object lies before the
  // start; otherwise the route length from the train record is given, as in "the route is 12000 m
  // long".
  if (code == ErrorCode::kBeyondEnd) {
    // Where the route ends, or that the object starts before it.
    int32_t length = unpack_train(state.stations[kTrainRecord]).route_length;
    e.detail = position && *position < 0 ? "it lies before the start of the route"
                                         : "the route is " + std::to_string(length) + " m long";
  }
  return e;
}

void LoadContext::tell_unread(RecordedError& e, bool leaving) {
  if (!open_kind) return;
  SourceKind kind = *open_kind;
  int first = first_unread_line(*reader);
  int last = count_lines(source_bytes[static_cast<int>(kind)]);
  bool rest = first <= last;
  int n = last - first + 1;
  std::string lines = n == 1 ? "line " + std::to_string(first)
                             : "lines " + std::to_string(first) + " to " + std::to_string(last);
  std::string count = " (" + std::to_string(n) + (n == 1 ? " line)" : " lines)");
  if (rest) e.unread.push_back(UnreadLines{display_name(kind), first, last});
  // Leaving from the line file also leaves the train file unread; it is pushed with first 1 and
  // last 0, and its text speaks of the whole train file.
  bool train_too = leaving && kind == SourceKind::kLine && sources.exists(SourceKind::kTrain);
  if (train_too) e.unread.push_back(UnreadLines{display_name(SourceKind::kTrain), 1, 0});
  std::string text;
  if (!leaving) {
    text = rest ? "the rest of this file is not read: " + lines + count
                : "nothing follows it in this file";
  } else if (train_too) {
    text = rest ? "the loader stops here: " + lines + " of this file" + count +
                      " and the whole train file are not read"
                : "the loader stops here: the train file is not read";
  } else {
    text = rest ? "the loader stops here: " + lines + " of this file" + count +
                      (n == 1 ? " is" : " are") + " not read"
                : "the loader stops here, at the last line of this file";
  }
  // The text is appended to any detail already there, joined by "; ".
  e.detail += (e.detail.empty() ? "" : "; ") + text;
}

void LoadContext::record(ErrorCode code, std::optional<int32_t> position) {
  record_error(run, located(code, position));
}

void LoadContext::record_failure(const RuntimeFailure& failure) {
  RecordedError e;
  e.code = error_number(ErrorCode::kRuntime);
  e.detail = failure.detail();
  using Where = RuntimeFailure::Where;
  // A failure at an earlier item is handed off whole, since it blames where the value came from,
  // not the current record.
  if (failure.where() == Where::kEarlierItem) {
    record_earlier_failure(failure);
    return;
  }
  // With no file open, the error can only name last_kind, which open set before reading, and it
  // gets a default text.
  if (!open_kind || failure.where() == Where::kNoSource) {
    e.file = display_name(last_kind);
    if (e.detail.empty()) e.detail = "cannot read " + in_quotes(e.file);
    record_error(run, std::move(e));
    return;
  }
  ItemSpot keyword = reader->record_item(0);
  std::string name =
      diag.current_record != nullptr ? std::string(diag.current_record) + " " : std::string();
  const RecordRow* row =
      diag.current_record != nullptr ? find_record(part, keyword_text()) : nullptr;
  std::optional<ShortRecord> short_line;
  // A short record is looked for only when the current record has a table row and the failure does
  // not concern the record as a whole.
  if (row != nullptr && failure.where() != Where::kRecord) short_line = short_record(*reader, *row);
  if (failure.where() == Where::kItem && short_line) {
    // The author must mend the short line, not the next one that reading
    // went on into.
    static_cast<SourceSpot&>(e) = spot_at(*open_kind, short_line->line_end);
    e.detail = short_record_text(diag.current_record, *short_line);
    // The note keeps the failure's own text at the item where reading actually stopped.
    e.notes.push_back(Note{spot_at(*open_kind, reader->last_item()),
                           "reading went on into this line: " + failure.detail()});
  } else if (failure.where() == Where::kItem) {
    // Without a short line, the unreadable item itself is blamed and may get a fix that splits a
    // time.
    static_cast<SourceSpot&>(e) = spot_at(*open_kind, reader->last_item());
    add_item_hints(e);
  } else {
    // Failures about the whole record, and failures at the file's end, point at the keyword item.
    static_cast<SourceSpot&>(e) = spot_at(*open_kind, keyword);
    if (failure.where() == Where::kEndOfFile) {
      e.detail = "the file ended inside the " + name + "record";
      if (row != nullptr) {
        // When the row allows it, the detail counts the values found against those needed and
        // lists what is missing.
        std::optional<ShortRecord> s = short_record_at_end(*reader, *row);
        if (s) {
          e.detail = "the file ended inside the " + name + "record, which has " +
                     std::to_string(s->values) + " of its " + std::to_string(s->needs) +
                     " values; missing: " + s->missing;
        }
      }
    }
  }
  // Each path reaching here ends the load, so the unread lines are told as leaving.
  tell_unread(e, true);
  record_error(run, std::move(e));
}

void LoadContext::record_earlier_failure(const RuntimeFailure& failure) {
  RecordedError e;
  e.code = error_number(ErrorCode::kRuntime);
  e.detail = failure.detail();
  // The spot is taken in last_kind, the source last opened, at the item the failure names as
  // earlier.
  static_cast<SourceSpot&>(e) = spot_at(last_kind, failure.earlier());
  // The value is checked when the next record of its kind (or the file's
  // end) writes it out.
  if (open_kind && reader->record_items() > 0) {
    std::string name = diag.current_record != nullptr ? diag.current_record : "record";
    e.notes.push_back(
        Note{spot_at(*open_kind, reader->record_item(0)),
             "the value is checked when it is written out, on reading the " + name + " here"});
  }
  tell_unread(e, true);
  record_error(run, std::move(e));
}

Next LoadContext::leave_with(ErrorCode code, std::optional<int32_t> position) {
  // Both overloads tell the unread lines and record the error, then return kLeave for the handler
  // to pass up.
  return leave_with(located(code, position));
}

Next LoadContext::leave_with(RecordedError error) {
  tell_unread(error, true);
  record_error(run, std::move(error));
  return Next::kLeave;
}

void LoadContext::warn_overwrite(int32_t index, const std::string& what_is_lost) {
  if (!run.on_warning || !open_kind) return;
  Warning w;
  static_cast<SourceSpot&>(w) = spot_of(1);
  w.name = kWarnOverwrite;
  std::string name = diag.current_record != nullptr ? diag.current_record : "record";
  std::string n = std::to_string(index);
  w.text = "the " + name + " replaces the " + std::string(object_kind(cell(index).kind).noun) +
           " in cell " + n + "; " + what_is_lost;
  size_t i = static_cast<size_t>(index);
  // Only a cell with a known owner gets a note. That owner is then cleared, so the next claim,
  // which skips owned cells, makes the current record its owner.
  if (i < diag.owners.size() && diag.owners[i].kind) {
    const CellOwner& owner = diag.owners[i];
    std::string what = owner.what != nullptr ? owner.what : "record";
    w.notes.push_back(
        Note{spot_at(*owner.kind, owner.spot), "the " + what + " here took cell " + n + " first"});
    // The cell is the current record's from now on.
    diag.owners[i] = CellOwner{};
  }
  run.on_warning(w);
}

bool LoadContext::note_approach(int32_t index, uint8_t before, bool quiet) {
  // Cells outside 0..cell_upper, or no open source, are neither tracked nor warned about.
  if (!open_kind || index < 0 || index > state.cell_upper) return false;
  // The approach owner table is sized to the cell array when first needed.
  if (diag.approach_owners.size() != state.cells.size())
    diag.approach_owners.resize(state.cells.size());
  CellOwner& owner = diag.approach_owners[static_cast<size_t>(index)];
  uint8_t now = cell(index).approach_code;
  // A warning needs a nonzero earlier code that differs from the new one, plus a known writer.
  // Before 3 and now 5, for example, gives "replaces the approach code 3 of cell n with 5".
  bool warned = !quiet && before != 0 && before != now && owner.kind && run.on_warning;
  if (warned) {
    Warning w;
    static_cast<SourceSpot&>(w) = spot_of(1);
    w.name = kWarnOverwrite;
    std::string name = diag.current_record != nullptr ? diag.current_record : "record";
    std::string what = owner.what != nullptr ? owner.what : "record";
    std::string n = std::to_string(index);
    w.text = "the " + name + " replaces the approach code " + std::to_string(before) + " of cell " +
             n + " with " + std::to_string(now);
    w.notes.push_back(Note{spot_at(*owner.kind, owner.spot),
                           "the " + what + " here wrote the approach code of cell " + n});
    run.on_warning(w);
  }
  // The current record becomes the writer whether it warned or not.
  owner = CellOwner{open_kind, reader->record_item(1), diag.current_record};
  return warned;
}

void LoadContext::claim(int32_t first, int32_t last) {
  if (!open_kind) return;
  if (diag.owners.size() != state.cells.size()) diag.owners.resize(state.cells.size());
  // The span is clipped to 0..cell_upper, so claim(-2, 3) looks at cells 0 to 3.
  int32_t from = std::max(first, 0);
  int32_t to = std::min(last, state.cell_upper);
  for (int32_t c = from; c <= to; ++c) {
    CellOwner& owner = diag.owners[static_cast<size_t>(c)];
    // Only cells that hold something and have no owner yet are taken, so the first record to fill
    // a cell keeps it.
    if (owner.kind || cell(c).is_free()) continue;
    owner = CellOwner{open_kind, reader->record_item(1), diag.current_record};
    // Cells are collected only when a record listener will read them in report_record.
    if (run.on_record) diag.claimed.push_back(c);
    // Claiming the header cell also stores its owner on the run.
    if (static_cast<size_t>(c) == kHeaderCell) {
      run.header_cell_owner =
          Note{spot_at(*open_kind, owner.spot), owner.what ? owner.what : "record"};
    }
  }
}

Next LoadContext::after_placing(std::optional<ErrorCode> refused, int32_t position, int32_t index) {
  if (!refused) {
    // With no refusal, an error recorded earlier in the run still ends the load, placed at this
    // position.
    if (run.error_code != 0) return leave_with(recorded_error(run), position);
    return Next::kGoOn;
  }
  RecordedError e = located(*refused, position);
  bool inside = index >= 0 && index <= state.cell_upper;
  // The occupied-cell detail and the move fix are added only when the index lies in the array and
  // its cell holds something.
  if (inside && !cell(index).is_free()) {
    std::string n = std::to_string(index);
    e.detail = "cell " + n + " already holds a " + std::string(object_kind(cell(index).kind).noun);
    size_t i = static_cast<size_t>(index);
    if (i < diag.owners.size() && diag.owners[i].kind) {
      const CellOwner& owner = diag.owners[i];
      std::string what = owner.what != nullptr ? owner.what : "record";
      e.notes.push_back(Note{spot_at(*owner.kind, owner.spot),
                             "the " + what + " here took cell " + n + " first"});
    }
    add_move_fix(e, position, index);
  }
  return leave_with(std::move(e));
}

void LoadContext::add_move_fix(RecordedError& e, int32_t position, int32_t index) const {
  // The nearest free cell, looking both ways; the record keeps its place
  // inside its cell, so every cell it takes moves by the same number.
  for (int32_t step = 1; step <= state.cell_upper; ++step) {
    // Searches outward one step at a time and tries the lower cell before the higher one. Cell 0
    // is never offered. With index 10 taken, 9 taken and 11 free, c is 11 and the position moves
    // by one kCellLength.
    for (int32_t c : {index - step, index + step}) {
      if (c < 1 || c > state.cell_upper || !state.cells[static_cast<size_t>(c)].is_free()) continue;
      int64_t moved = int64_t{position} + int64_t{c - index} * kCellLength;
      // A moved position below 0 or past the int32 range passes over that cell, and the search
      // goes on.
      if (moved < 0 || moved > INT32_MAX) continue;
      // With no position item to replace, no fix is offered at all.
      if (reader->record_items() < 2) return;
      ItemSpot item = reader->record_item(1);
      std::string_view written = item_at(reader->bytes(), item);
      std::string to = std::to_string(moved);
      std::string what = diag.current_record != nullptr ? diag.current_record : "record";
      std::string title = "move the ";
      title.append(what).append(" to ").append(to).append(" m, the nearest free cell (");
      title.append(std::to_string(c)).append(")");
      // The fix replaces the position item, over its written length, with the new metres.
      e.fixes.push_back(
          Fix{std::move(title), spot_at(*open_kind, item), static_cast<int>(written.size()), to});
      return;
    }
  }
}

Next LoadContext::beyond_end(int32_t position) {
  // Unlike leave_with, the unread lines are told as not leaving, and kEndOfFile lets the file's
  // end processing still run.
  RecordedError e = located(ErrorCode::kBeyondEnd, position);
  tell_unread(e, false);
  record_error(run, std::move(e));
  return Next::kEndOfFile;
}

void LoadContext::add_item_hints(RecordedError& e) const {
  ItemSpot item = reader->last_item();
  std::string_view written = item_at(reader->bytes(), item);
  std::optional<std::string> time = split_time(written);
  // Only an item that split_time can rewrite as three items gets the extra detail and the fix.
  if (!time) return;
  e.detail += "; a time is three items: " + *time;
  Fix fix;
  fix.title = "write the time as three items: " + *time;
  fix.at = spot_at(*open_kind, item);
  fix.length = static_cast<int>(written.size());
  fix.replacement = *time;
  e.fixes.push_back(std::move(fix));
}

std::string LoadContext::keyword_text() const {
  if (!open_kind) return "";
  ItemSpot keyword = reader->record_item(0);
  std::string_view line = reader->line_text(keyword);
  size_t from = keyword.offset - keyword.line_start;
  // Runs from the keyword's column up to the next comma. With no comma, find gives npos, and
  // substr runs to the line's end.
  return std::string(line.substr(from, line.find(',', from) - from));
}

void LoadContext::report_record() {
  // claimed is cleared on every path, so the cells of one record never carry into the next.
  if (!run.on_record || !open_kind) {
    diag.claimed.clear();
    return;
  }
  LoadedRecord r;
  r.at = spot_of(0);
  if (diag.current_record != nullptr) r.name = diag.current_record;
  r.row = diag.current_row;
  std::optional<int64_t> first = reader->record_number(1);
  // The position is item 1 read as a number, kept only when it fits in int32.
  if (first && *first >= INT32_MIN && *first <= INT32_MAX)
    r.position = static_cast<int32_t>(*first);
  r.cells = std::move(diag.claimed);
  diag.claimed.clear();
  run.on_record(r);
}

}  // namespace sc
