// The header, the train data, the kilometre posts and the stations: what
// the station file and the cell file's header cell hold.
#include <map>

#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/reading_text.h"
#include "model/record_layout.h"
#include "model/windows_1252.h"
#include "tools/views/decoded_view.h"
#include "tools/views/diff_parts.h"

namespace sc {
namespace {

std::string num(int64_t v) { return std::to_string(v); }

std::string quoted_text(const std::string& text_1252) {
  return "\"" + utf8_from_1252(text_1252) + "\"";
}

std::vector<NamedValue> header_values(const CompiledScenario& s) {
  RouteData route = unpack_route(s.stations[kRouteRecord]);
  ScenarioData sc = unpack_scenario(s.stations[kScenarioRecord]);
  std::vector<NamedValue> values = {
      {"route name", quoted_text(route.name)},
      {"scenario code", quoted_text(sc.code)},
      {"backdrop uno", num(route.backdrop_uno)},
      {"backdrop due", num(route.backdrop_due)},
      {"backdrop tre", num(route.backdrop_tre)},
      {"signal repetition", num(sc.repetition_from) + " to " + num(sc.repetition_to) + " m, " +
                                num(sc.repetition_codes) + " codes"},
      {"sand", num(sc.sand)},
      {"clock", clock_text(sc.clock_hours * 3600 + sc.clock_minutes * 60 + sc.clock_seconds)},
      {"station file mark", num(route.file_mark)},
      {"station file check code", num(route.check_code)},
  };
  HeaderCell header;
  if (s.cells.size() > kHeaderCell) header = unpack_header(s.cells[kHeaderCell]);
  values.push_back({"cell file mark", num(header.file_mark)});
  values.push_back({"cell file check code", num(header.check_code)});
  return values;
}

std::vector<NamedValue> train_values(const CompiledScenario& s) {
  TrainData t = unpack_train(s.stations[kTrainRecord]);
  return {{"braked mass", num(t.braked_mass) + " %"},
          {"route length", num(t.route_length) + " m"},
          {"coaches", num(t.coaches)}};
}

// The three segments in the order the compiler stores them.
constexpr int kPostRecords[] = {kProgressiveTreRecord, kProgressiveDueRecord,
                                kProgressiveUnoRecord};

void diff_post_segment(const ProgressiveData& a, const ProgressiveData& b,
                       std::vector<Change>& out) {
  constexpr const char* kKind = "kilometre post";
  auto values = [](const ProgressiveData& p) {
    return std::vector<NamedValue>{{"post", post_text(p.post)}, {"add", num(p.add)}};
  };
  auto details = [](const ProgressiveData& p) { return post_text(p.post) + ", add " + num(p.add); };
  bool used_a = a.post > 0;
  bool used_b = b.post > 0;
  if (!used_a && !used_b) return;
  if (!used_b) return out.push_back(removed_change({kKind, "", a.start}, details(a)));
  if (!used_a) return out.push_back(added_change({kKind, "", b.start}, details(b)));
  if (a.start != b.start) {
    out.push_back(
        moved_change({kKind, post_text(a.post), a.start}, b.start, std::nullopt, std::nullopt));
  }
  append_field_changes({kKind, "", b.start}, values(a), values(b), out);
}

struct StationEntry {
  int record = 0;
  StationData data;
};

// The stations of a table by name, each name's stations in record order.
std::map<std::string, std::vector<StationEntry>> stations_by_name(const StationTable& table) {
  std::map<std::string, std::vector<StationEntry>> by_name;
  for (int i = kFirstStationRecord; i <= kFirstSignboardRecord; ++i) {
    if (!holds_station_numbers(table[i])) continue;
    StationData s = unpack_station(table[i]);
    by_name[s.name].push_back({i, s});
  }
  return by_name;
}

std::string time_words(int32_t seconds) { return seconds == 0 ? "none" : clock_text(seconds); }

std::vector<NamedValue> station_values(const StationData& s) {
  return {
      {"type", num(s.type)},
      {"zone", "km " + km_span_text(s.zone_start, s.zone_end)},
      {"value 1", num(s.value1)},
      {"value 2", num(s.value2)},
      {"value 3", num(s.value3)},
      {"value 4", num(s.value4)},
      {"value 5", num(s.value5)},
      {"value 6", num(s.value6)},
      {"value 7", num(s.value7)},
      {"value 8", num(s.value8)},
      {"value 9", num(s.value9)},
      {"value 10", num(s.value10)},
      {"time", time_words(s.time_of_day)},
  };
}

std::string station_details(const StationData& s) {
  return "zone km " + km_span_text(s.zone_start, s.zone_end) + ", time " +
         time_words(s.time_of_day);
}

// The cells a station's place and zone fall in.
void touch_station(const StationData& s, TouchedCells& touched) {
  for (int32_t metre : {s.position, s.zone_start, s.zone_end})
    touched.push_back(metre / kCellLength);
}

void diff_station(const StationData& a, const StationData& b, std::vector<Change>& out,
                  TouchedCells& touched) {
  std::vector<Change> found;
  std::string name = utf8_from_1252(b.name);
  if (a.position != b.position) {
    found.push_back(
        moved_change({"station", name, a.position}, b.position, std::nullopt, std::nullopt));
  }
  append_field_changes({"station", name, b.position}, station_values(a), station_values(b), found);
  if (found.empty()) return;
  touch_station(a, touched);
  touch_station(b, touched);
  out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

void append_field_changes(const Subject& what, const std::vector<NamedValue>& before,
                          const std::vector<NamedValue>& after, std::vector<Change>& out) {
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i].value != after[i].value) {
      out.push_back(field_change(what, before[i].name, before[i].value, after[i].value));
    }
  }
}

void diff_header(const CompiledScenario& a, const CompiledScenario& b, std::vector<Change>& out) {
  append_field_changes({"header", "", std::nullopt}, header_values(a), header_values(b), out);
}

void diff_train(const CompiledScenario& a, const CompiledScenario& b, std::vector<Change>& out) {
  append_field_changes({"train", "", std::nullopt}, train_values(a), train_values(b), out);
}

void diff_kilometre_posts(const CompiledScenario& a, const CompiledScenario& b,
                          std::vector<Change>& out) {
  for (int record : kPostRecords) {
    diff_post_segment(unpack_progressive(a.stations[record]),
                      unpack_progressive(b.stations[record]), out);
  }
}

void diff_stations(const CompiledScenario& a, const CompiledScenario& b, std::vector<Change>& out,
                   TouchedCells& touched) {
  auto old_stations = stations_by_name(a.stations);
  auto new_stations = stations_by_name(b.stations);
  for (const auto& [name, olds] : old_stations) {
    auto it = new_stations.find(name);
    size_t paired = it == new_stations.end() ? 0 : std::min(olds.size(), it->second.size());
    for (size_t i = 0; i < paired; ++i)
      diff_station(olds[i].data, it->second[i].data, out, touched);
    for (size_t i = paired; i < olds.size(); ++i) {
      const StationData& s = olds[i].data;
      out.push_back(
          removed_change({"station", utf8_from_1252(name), s.position}, station_details(s)));
      touch_station(s, touched);
    }
  }
  for (const auto& [name, news] : new_stations) {
    auto it = old_stations.find(name);
    size_t paired = it == old_stations.end() ? 0 : std::min(news.size(), it->second.size());
    for (size_t i = paired; i < news.size(); ++i) {
      const StationData& s = news[i].data;
      out.push_back(
          added_change({"station", utf8_from_1252(name), s.position}, station_details(s)));
      touch_station(s, touched);
    }
  }
}

}  // namespace sc
