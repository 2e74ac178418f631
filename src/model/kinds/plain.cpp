// Cells without an object of their own: free cells and mountain posts
// (neither blocks a later object), and kind bytes no kind owns.
#include <array>

#include "model/kinds/kind_text.h"

namespace sc {
namespace {

std::vector<ObjectField> no_fields(const TrackCell& /*cell*/) { return {}; }

template <CellKind kKind>
std::optional<PackOverflow> pack_kind(TrackCell& cell, std::span<const int64_t> /*values*/) {
  cell.kind = kKind;
  return std::nullopt;
}

constexpr std::string_view kRawNames[] = {"value 1", "value 2", "value 3", "value 4"};

std::vector<ObjectField> unpack_raw(const TrackCell& cell) {
  std::array<int16_t, 4> v = unpack_unknown(cell);
  return {{kRawNames[0], v[0], ""},
          {kRawNames[1], v[1], ""},
          {kRawNames[2], v[2], ""},
          {kRawNames[3], v[3], ""}};
}

// The kind byte stays as it was: only the code says what it is.
std::optional<PackOverflow> pack_raw(TrackCell& cell, std::span<const int64_t> v) {
  cell.value_a = kinds::at16(v, 0);
  cell.value_b = kinds::at16(v, 1);
  cell.value_c = kinds::at16(v, 2);
  cell.value_d = kinds::at16(v, 3);
  return std::nullopt;
}

std::string raw_sentence(std::span<const ObjectField> fields) {
  std::string text = "values";
  for (const ObjectField& f : fields) text += " " + kinds::num(f.value);
  return text;
}

}  // namespace

const ObjectKind& free_kind() {
  static const ObjectKind kind{
      kFree,     "free",           "object",        std::nullopt,    {},
      no_fields, pack_kind<kFree>, kinds::no_words, kinds::no_words, ObjectRow::kNone};
  return kind;
}

const ObjectKind& mountain_post_kind() {
  static const ObjectKind kind{kMountainPost,
                               "mountainPost",
                               "object",
                               std::nullopt,
                               {},
                               no_fields,
                               pack_kind<kMountainPost>,
                               kinds::no_words,
                               kinds::no_words,
                               ObjectRow::kScenery};
  return kind;
}

const ObjectKind& unknown_kind() {
  static const ObjectKind kind{
      std::nullopt, "",       "object",     std::nullopt,    kRawNames,
      unpack_raw,   pack_raw, raw_sentence, kinds::no_words, ObjectRow::kNone};
  return kind;
}

}  // namespace sc
