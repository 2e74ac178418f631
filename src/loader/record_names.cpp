#include "loader/record_names.h"

#include <algorithm>
#include <vector>

#include "loader/keywords.h"
#include "model/compiler_state.h"
#include "model/windows_1252.h"

namespace sc {
namespace {

bool any(std::string_view item, std::string_view key) { return contains_any_case(item, key); }
bool exact(std::string_view item, std::string_view key) { return contains_exact(item, key); }

const char* general_name(std::string_view item) {
  if (any(item, "percorso") && any(item, "lunghezza")) return "route length";
  if (exact(item, "progressiva") &&
      (exact(item, "tre") || exact(item, "due") || exact(item, "uno"))) {
    return "kilometre-progressive";
  }
  if (exact(item, "sfondo") && (exact(item, "uno") || exact(item, "due") || exact(item, "tre"))) {
    return "backdrop";
  }
  if (exact(item, "segnali") && exact(item, "ripetizione")) return "signal-repetition";
  return nullptr;
}

const char* line_name(std::string_view item) {
  if (any(item, "pendenza")) return "gradient";
  if (any(item, "curva")) return "curve";
  if (any(item, "montagna")) return "mountain";
  if (any(item, "indicatori_v")) return "speed-indicator board";
  if (any(item, "indicat") && any(item, "cartello")) return "signboard";
  return nullptr;
}

const char* train_name(std::string_view item) {
  if (any(item, "frenata") && any(item, "massa")) return "braked mass";
  if (any(item, "vetture")) return "coach count";
  if (any(item, "velocit")) return "speed";
  if (any(item, "aderenza")) return "adhesion";
  if (any(item, "orologio")) return "clock";
  if (any(item, "sabbia")) return "sand";
  if (any(item, "segnale")) return "signal";
  if (any(item, "rallentamento")) return "slowdown";
  if (any(item, "abbattimento")) return "speed reduction";
  if (any(item, "stazione")) return "station";
  return nullptr;
}

const std::vector<std::string_view>& keywords(RecordPart part) {
  static const std::vector<std::string_view> general = {
      "lunghezza percorso",           "progressiva chilometrica uno", "progressiva chilometrica due",
      "progressiva chilometrica tre", "sfondo uno",                   "sfondo due",
      "sfondo tre",                   "ripetizione segnali 4 codici", "ripetizione segnali 9 codici"};
  static const std::vector<std::string_view> line = {
      "pendenza", "curvad1", "curvad2", "curvad3", "curvad4", "curvad5", "curvad6",
      "curvas1",  "curvas2", "curvas3", "curvas4", "curvas5", "curvas6", "montagna",
      "indicatori_vmax", "cartello_indicatore"};
  static const std::vector<std::string_view> train = {
      "percentuale massa frenata", "numero vetture", "velocita",      "aderenza",
      "orologio",                  "sabbia",         "segnale",       "rallentamento",
      "abbattimento",              "stazione"};
  if (part == RecordPart::kGeneral) return general;
  return part == RecordPart::kLine ? line : train;
}

// The edits that turn one word into the other, ignoring case; `limit` when
// they are `limit` or more, found as soon as a whole row reaches it.
size_t edit_distance(std::string_view a, std::string_view b, size_t limit) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    size_t row_best = row[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      bool same = fold_1252(static_cast<unsigned char>(a[i - 1])) ==
                  fold_1252(static_cast<unsigned char>(b[j - 1]));
      size_t change = diagonal + (same ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, change});
      row_best = std::min(row_best, row[j]);
      diagonal = above;
    }
    if (row_best >= limit) return limit;
  }
  return std::min(row[b.size()], limit);
}

}  // namespace

const char* record_name(RecordPart part, std::string_view item) {
  switch (part) {
    case RecordPart::kGeneral:
      return general_name(item);
    case RecordPart::kLine:
      return line_name(item);
    case RecordPart::kTrain:
      return train_name(item);
  }
  return nullptr;
}

std::string_view trimmed_item(std::string_view item) {
  size_t first = item.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = item.find_last_not_of(" \t");
  return item.substr(first, last - first + 1);
}

std::string closest_keyword(RecordPart part, std::string_view item) {
  std::string_view word = trimmed_item(item);
  // Up to two edits, and fewer than a third of the word.
  size_t best = std::min<size_t>(3, word.size() / 3 + 1);
  std::string found;
  for (std::string_view keyword : keywords(part)) {
    // Words apart in length by `best` or more are at least that many edits
    // apart: a long item costs nothing here.
    size_t apart = word.size() > keyword.size() ? word.size() - keyword.size()
                                                : keyword.size() - word.size();
    if (apart >= best) continue;
    size_t d = edit_distance(word, keyword, best);
    if (d < best) {
      best = d;
      found = std::string(keyword);
    }
  }
  return found;
}

bool is_section_heading(std::string_view item) {
  std::string_view t = trimmed_item(item);
  return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

const char* taken_cell_name(uint8_t kind) {
  switch (kind) {
    case kSignal:
      return "signal";
    case kSlowdownEnd:
      return "slowdown end";
    case kSlowdownStart:
      return "slowdown start";
    case kSlowdownWarning:
      return "slowdown warning";
    case kWarningApproach:
      return "slowdown-warning approach";
    case kSpeedBoard:
      return "speed-indicator board";
    case kStationMark:
      return "station mark";
    case kSpeedPoint:
    case kSpeedPointEmpty:
      return "speed reduction";
    case kSignboard:
      return "signboard";
    default:
      return "object";
  }
}

}  // namespace sc
