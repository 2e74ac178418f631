#include <array>

#include "model/cell_geometry.h"
#include "model/kinds/kind_text.h"

namespace sc {
namespace {

// A kind byte's entry: nullptr where no kind has that code.
using CodeTable = std::array<const ObjectKind*, 256>;

std::span<const ObjectKind* const> all_kinds() {
  static const auto kinds = std::to_array<const ObjectKind*>({
      &free_kind(),
      &signal_kind(),
      &slowdown_end_kind(),
      &slowdown_start_kind(),
      &slowdown_warning_kind(),
      &warning_approach_kind(),
      &speed_board_kind(),
      &station_mark_kind(),
      &mountain_post_kind(),
      &speed_point_kind(),
      &speed_point_empty_kind(),
      &signboard_kind(),
      &header_kind(),
  });
  return kinds;
}

const CodeTable& by_code() {
  static const CodeTable table = [] {
    CodeTable t{};
    for (const ObjectKind* k : all_kinds()) {
      if (k->code) t[*k->code] = k;
    }
    return t;
  }();
  return table;
}

}  // namespace

std::span<const ObjectKind* const> object_kinds() { return all_kinds(); }

const ObjectKind& object_kind(uint8_t code) {
  const ObjectKind* k = by_code()[code];
  return k != nullptr ? *k : unknown_kind();
}

std::string kind_word(uint8_t code) {
  std::string_view id = object_kind(code).id;
  return id.empty() ? std::to_string(code) : std::string(id);
}

DecodedObject decode_object(const TrackCell& cell, size_t index) {
  DecodedObject o;
  o.kind = &object_kind(cell.kind);
  o.content = index == kHeaderCell ? &header_kind() : o.kind;
  o.code = cell.kind;
  o.cell = index;
  o.metre = static_cast<int64_t>(index) * kCellLength;
  o.fields = o.content->unpack(cell);
  o.label = o.content->label(o.fields);
  o.sentence = o.content->sentence(o.fields);
  return o;
}

std::optional<int64_t> text_record_of(const DecodedObject& object) {
  std::string_view name = object.content->text_record_field;
  if (name.empty()) return std::nullopt;
  for (const ObjectField& f : object.fields) {
    if (f.name == name) return f.value;
  }
  return std::nullopt;
}

std::string describe_cell(const TrackCell& cell, size_t index) {
  const ObjectKind& k = index == kHeaderCell ? header_kind() : object_kind(cell.kind);
  return k.sentence(k.unpack(cell));
}

std::vector<DecodedObject> decode_objects(const CellArray& cells) {
  std::vector<DecodedObject> out;
  for (size_t k = 0; k < cells.size(); ++k) {
    if (cells[k].kind == kFree && k != kHeaderCell) continue;
    out.push_back(decode_object(cells[k], k));
  }
  return out;
}

}  // namespace sc
