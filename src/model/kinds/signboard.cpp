// A signboard: its cell names the station record that holds its text.
#include "model/kinds/kind_text.h"

namespace sc {
namespace {

constexpr std::string_view kNames[] = {"text record"};

std::vector<ObjectField> unpack(const TrackCell& cell) {
  return {{kNames[0], unpack_signboard(cell).text_record, ""}};
}

std::optional<PackOverflow> pack_fields(TrackCell& cell, std::span<const int64_t> v) {
  pack(cell, SignboardCell{kinds::at16(v, 0)});
  return std::nullopt;
}

std::string sentence(std::span<const ObjectField> fields) {
  return "text in record " + kinds::num(kinds::value_of(fields, "text record"));
}

// Tools that have the station file show the text itself instead.
std::string label(std::span<const ObjectField> fields) {
  return "record " + kinds::num(kinds::value_of(fields, "text record"));
}

}  // namespace

const ObjectKind& signboard_kind() {
  static const ObjectKind kind{
      kSignboard,  "signboard", "signboard", ErrorCode::kSignboardTaken, kNames,   unpack,
      pack_fields, sentence,    label,       ObjectRow::kSignboards,     kNames[0]};
  return kind;
}

}  // namespace sc
