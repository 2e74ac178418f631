// Every kind of object a cell can hold, in one registry: its code, its
// identifier, its noun in messages, the error it raises when its cell is
// taken, its named fields with pack and unpack, the description inspect
// prints and the label and row it gets in the pictures and the page. The
// bytes themselves stay with model/cell_layout; a kind only names them.
//
// Usage:
//   const ObjectKind& k = object_kind(cell.kind);   // the unknown kind for stray codes
//   k.noun;                                         // "speed-indicator board"
//   std::vector<ObjectField> f = k.unpack(cell);    // {"left a", 70, "km/h"}, ...
//   describe_cell(cell, index);                     // "left 70/75/75 right 0/0/0 ..."
//   for (const DecodedObject& o : decode_objects(cells)) o.kind->id, o.cell, o.label ...
#ifndef SC_MODEL_KINDS_OBJECT_KIND_H_
#define SC_MODEL_KINDS_OBJECT_KIND_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell_layout.h"
#include "model/compiler_state.h"
#include "model/error_catalogue.h"

namespace sc {

// One named value of an object, as read back from its cell.
struct ObjectField {
  std::string_view name;  // "speed"
  int64_t value = 0;
  std::string_view unit;  // "km/h", "" for a plain number or a code
};

// The row the pictures and the page draw an object on.
enum class ObjectRow {
  kNone,  // nothing drawn: free cells, the header
  kSignals,
  kSlowdowns,  // starts, ends, warnings and their approach cells
  kSpeedBoards,
  kStations,
  kSpeedPoints,
  kSignboards,
  kScenery,  // mountain posts
};

struct ObjectKind {
  // The cell's kind byte; unset for the header, which cell 1 holds whatever its kind.
  std::optional<uint8_t> code;
  std::string_view id;    // "speedBoard": inspect's kind column and the page's data; "" unknown
  std::string_view noun;  // "speed-indicator board": "cell 7 already holds a ..."
  // The error of a record whose object finds its own cell taken.
  std::optional<ErrorCode> taken_error;
  // The field names in the order unpack gives them and pack takes them.
  std::span<const std::string_view> field_names;
  std::vector<ObjectField> (*unpack)(const TrackCell& cell);
  // Writes `values` (in field order) and, but for the header, the kind; a
  // value the layout cannot hold is returned as it is by the typed pack.
  std::optional<PackOverflow> (*pack)(TrackCell& cell, std::span<const int64_t> values);
  // Inspect's words for the fields: "30 km/h f_tt=1".
  std::string (*sentence)(std::span<const ObjectField> fields);
  // A short text beside the object in the pictures and the page: "70/75/75".
  std::string (*label)(std::span<const ObjectField> fields);
  ObjectRow row = ObjectRow::kNone;
  // The field that names the station record holding the object's words (a
  // signboard's text, a marked station's name); "" when it has none.
  std::string_view text_record_field = {};
};

// Every kind with a code, in code order, then the header.
std::span<const ObjectKind* const> object_kinds();
// The kind whose code is `code`; the unknown kind (id "", noun "object",
// the four raw values as fields) for any other byte.
const ObjectKind& object_kind(uint8_t code);
const ObjectKind& header_kind();
const ObjectKind& unknown_kind();

// The kind column's word: the identifier, or the code's number when no kind has it.
std::string kind_word(uint8_t code);
// What cell `index` holds, in inspect's words ("" for an empty object).
std::string describe_cell(const TrackCell& cell, size_t index);

// The station record `object` takes its words from, when its kind names one.
struct DecodedObject;
std::optional<int64_t> text_record_of(const DecodedObject& object);

// One object of a compiled cell array, decoded.
struct DecodedObject {
  const ObjectKind* kind = nullptr;     // named by the cell's kind byte (or the unknown kind)
  const ObjectKind* content = nullptr;  // what the values hold: the header in cell 1, else `kind`
  uint8_t code = 0;                     // the kind byte
  size_t cell = 0;
  int64_t metre = 0;  // where the cell begins
  std::vector<ObjectField> fields;
  std::string label;
  std::string sentence;
};
// Every cell that holds an object, and the header cell, in cell order.
std::vector<DecodedObject> decode_objects(const CellArray& cells);
DecodedObject decode_object(const TrackCell& cell, size_t index);

// Each kind's home defines one of these.
const ObjectKind& free_kind();
const ObjectKind& signal_kind();
const ObjectKind& slowdown_end_kind();
const ObjectKind& slowdown_start_kind();
const ObjectKind& slowdown_warning_kind();
const ObjectKind& warning_approach_kind();
const ObjectKind& speed_board_kind();
const ObjectKind& station_mark_kind();
const ObjectKind& mountain_post_kind();
const ObjectKind& speed_point_kind();
const ObjectKind& speed_point_empty_kind();
const ObjectKind& signboard_kind();

}  // namespace sc

#endif  // SC_MODEL_KINDS_OBJECT_KIND_H_
