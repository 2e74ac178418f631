// Working values of one load: the open source, the cursors of the line and
// train halves that the model's values follow, the diagnostic bookkeeping
// beside them (load_diagnostics.h), and the steps every handler shares to
// end the load.
#ifndef SC_LOADER_LOAD_CONTEXT_H_
#define SC_LOADER_LOAD_CONTEXT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loader/item_reader.h"
#include "loader/load_diagnostics.h"
#include "loader/record_table.h"
#include "loader/runtime_failure.h"
#include "loader/source_files.h"
#include "model/compile_run.h"
#include "model/compiler_state.h"
#include "model/error_catalogue.h"

namespace sc {

// What a handler tells the loop that called it.
enum class Next {
  kGoOn,       // read the next item
  kEndOfFile,  // the rest of this file is ignored; its end processing runs
  kLeave,      // the loader returns at once
};

// Plan points are computed up to here at most by the curve lines.
inline constexpr int32_t kMaxPlanCursor = 1000000;
// Bound-test margins: 100 m for point objects, 800 m for stations.
inline constexpr int32_t kObjectMargin = 100;
inline constexpr int32_t kStationMargin = 800;

// Where the line half stands; set afresh once the general section is read.
struct LineCursors {
  int32_t gradient_cursor = 0;
  int32_t previous_gradient = 0;
  int gradient_points = 0;  // read so far, for the order checks
  int32_t plan_cursor = 2;
  int32_t signboard_record = kFirstSignboardRecord;  // the next signboard's text record
};

// Where the train half stands; set afresh when the train source opens.
struct TrainCursors {
  int32_t speed_cursor = 0;
  int32_t previous_speed = 0;
  int32_t adhesion_cursor = 0;
  int32_t previous_adhesion = 0;
  int speed_points = 0;  // read so far, for the order checks
  int adhesion_points = 0;
  int32_t station_number = 1;
  int32_t signboard_limit = kFirstSignboardRecord;  // stations stay below the signboards
};

struct LoadContext {
  LoadContext(CompilerState& s, CompileRun& r, SourceFiles& f) : state(s), run(r), sources(f) {}

  CompilerState& state;
  CompileRun& run;  // where errors and warnings are recorded
  SourceFiles& sources;

  // The open source file: at most one is open at a time.
  std::optional<SourceKind> open_kind;
  SourceKind last_kind = SourceKind::kLine;  // the source last opened or looked for
  std::string source_bytes[2];               // kept after closing, for the notes
  std::unique_ptr<ItemReader> reader;

  RecordPart part = RecordPart::kGeneral;  // what the record loop is reading
  LineCursors line;
  TrainCursors train;
  LoadDiagnostics diag;  // what is kept only to say things well

  // Opens a source for reading. Throws RuntimeFailure when it cannot be read.
  void open(SourceKind kind);
  void close();
  ItemReader& in() { return *reader; }
  std::string display_name(SourceKind kind) const { return sources.display_name(kind); }

  // An error at the record's item that caused it, not yet recorded.
  RecordedError located(ErrorCode code, std::optional<int32_t> position) const;
  // Records an error at the record's item that caused it.
  void record(ErrorCode code, std::optional<int32_t> position = std::nullopt);
  // Records error 25 for a run-time failure.
  void record_failure(const RuntimeFailure& failure);
  void record_earlier_failure(const RuntimeFailure& failure);
  // Where item `index` of the current record lies (0: its keyword).
  SourceSpot spot_of(size_t index) const;
  SourceSpot spot_at(SourceKind kind, const ItemSpot& spot) const;
  void warn(const char* name, std::string text, const SourceSpot& at);
  // A warning made whole by the caller (notes, fixes).
  void warn(const Warning& w) {
    if (run.on_warning) run.on_warning(w);
  }
  void warn(const char* name, std::string text, size_t index = 0) {
    warn(name, std::move(text), spot_of(index));
  }
  // The current record replaces what an earlier record put in cell `index`
  // without an error: a warning at its item 1 with a note at that record.
  void warn_overwrite(int32_t index, const std::string& what_is_lost);
  // The current record has written the approach code of cell `index`, which held
  // `before`: a warning when it replaced another record's code, unless
  // `quiet` (one warning per record is enough). True when it warned.
  bool note_approach(int32_t index, uint8_t before, bool quiet);
  // The current record took every taken cell from `first` to `last` that
  // nobody took before it.
  void claim(int32_t first, int32_t last);
  void claim(int32_t cell) { claim(cell, cell); }
  // After a record line: tells a listening tool (the run's on_record) which line it was
  // and the cells it took.
  void report_record();
  // Records the error: the handler then leaves the loader, which reports
  // the open source as consumed.
  Next leave_with(ErrorCode code, std::optional<int32_t> position = std::nullopt);
  Next leave_with(RecordedError error);
  // Records error 15 at a position: the rest of the file is ignored.
  Next beyond_end(int32_t position);
  // Says in `e` that the loader reads no further in the open file, and how
  // many lines that leaves; `leaving`: the loader returns, so from the line
  // file the train file is not read either.
  void tell_unread(RecordedError& e, bool leaving);
  // Offers to move the record at `position`, refused for the taken cell
  // `index`, to the nearest free cell.
  void add_move_fix(RecordedError& e, int32_t position, int32_t index) const;
  // Adds the author's words to an unreadable item: a time is three items.
  void add_item_hints(RecordedError& e) const;
  // The current record's keyword item as written.
  std::string keyword_text() const;
  // After an object line: the object's own refusal, or any error recorded
  // earlier in the run (an error 15 of the line file, say), leaves the
  // loader with that error at the line's position. A refusal for a taken
  // cell `index` says what holds it and where that came from; otherwise the
  // object took its cells.
  Next after_placing(std::optional<ErrorCode> refused, int32_t position, int32_t index);

  TrackCell& cell(int32_t index) { return state.cells[static_cast<size_t>(index)]; }
  StationRecord& record_at(int index) { return state.stations[static_cast<size_t>(index)]; }
};

}  // namespace sc

#endif  // SC_LOADER_LOAD_CONTEXT_H_
