// What a load keeps only to say things well: the record being read, who
// took each cell, where the values a later check compares came from. None of
// it reaches the model; a load that kept none of it would write the same
// files and report the same errors, in plainer words.
#ifndef SC_LOADER_LOAD_DIAGNOSTICS_H_
#define SC_LOADER_LOAD_DIAGNOSTICS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "loader/item_reader.h"
#include "loader/record_table.h"
#include "loader/source_files.h"

namespace sc {

// The record that took a cell first, for the note of an occupied-cell error.
struct CellOwner {
  std::optional<SourceKind> kind;  // unset: nobody took the cell
  ItemSpot spot;                   // the record's position item
  const char* what = nullptr;      // the record's name
};

// For records 81, 82 and 83, the triple each took after ordering: 0 for the
// "uno" line's, 1 for "due", 2 for "tre", kZeroed for none.
inline constexpr int kZeroed = -1;
using ProgressiveSources = std::array<int, 3>;

// The train file's: set afresh when it opens.
struct TrainNotes {
  ItemSpot previous_speed_item;  // the item the train's previous speed came from
  // The last timed station's time and its hours item.
  std::optional<int32_t> previous_time;
  ItemSpot previous_time_item;
};

struct LoadDiagnostics {
  const char* current_record = nullptr;    // name of the record being read
  const RecordRow* current_row = nullptr;  // the first row whose handler read it
  int quiet_line = 0;                      // a line already reported: its other items say nothing
  int train_records = 0;                   // records of the train file the loader knew
  int train_passed_over = 0;               // lines of the train file passed over with a warning
  ItemSpot general_heading;                // the line file's "[generale]" item
  // The first value of the "uno", "due" and "tre" progressive lines, and
  // where each triple went.
  std::array<std::optional<ItemSpot>, 3> progressive_items;
  ProgressiveSources progressive_order{kZeroed, kZeroed, kZeroed};
  std::vector<CellOwner> owners;
  // The cells the current record took first, for the run's on_record.
  std::vector<int32_t> claimed;
  std::vector<CellOwner> approach_owners;  // who wrote each cell's approach code
  TrainNotes train;
};

}  // namespace sc

#endif  // SC_LOADER_LOAD_DIAGNOSTICS_H_
