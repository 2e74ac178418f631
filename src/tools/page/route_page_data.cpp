// The page's data: every cell's profile values, the objects with their
// decoded words, the stations, the plan thinned to what a screen can show,
// curves measured on the plan, and where each object's source line is.
#include "tools/page/route_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "loader/item_reader.h"
#include "loader/record_table.h"
#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/kinds/object_kind.h"
#include "model/reading_text.h"
#include "model/windows_1252.h"
#include "tools/page/page_objects.h"
#include "tools/page/route_page_plan.h"
#include "tools/page/route_page_run.h"
#include "tools/page/route_view_objects.h"
#include "tools/views/compiled_files.h"
#include "tools/views/decoded_view.h"
#include "tools/views/kilometre_posts.h"

namespace sc {
namespace {

using nlohmann::json;

json profile_columns(const CellArray& cells) {
  json speed = json::array(), gradient = json::array(), adhesion = json::array(),
       scenery = json::array(), approach = json::array();
  for (const TrackCell& c : cells) {
    speed.push_back(c.line_speed_kmh());
    gradient.push_back(c.gradient_per_mille());
    adhesion.push_back(c.adhesion());
    scenery.push_back(c.scenery());
    approach.push_back(c.approach_code);
  }
  return {{"speed", speed},
          {"gradient", gradient},
          {"adhesion", adhesion},
          {"scenery", scenery},
          {"approach", approach}};
}

json approach_words(const CellArray& cells) {
  json words = json::object();
  for (const TrackCell& c : cells) {
    if (c.approach_code == 0) continue;
    words[std::to_string(c.approach_code)] = describe_approach_code(c.approach_code);
  }
  return words;
}

json station_list(const RoutePageInput& in, const std::vector<int>& station_source) {
  json out = json::array();
  if (!in.stations) {
    for (const StationView& s : in.view->stations) {
      out.push_back({{"name", s.name},
                     {"position", s.position},
                     {"zoneStart", s.zone_start},
                     {"zoneEnd", s.zone_end},
                     {"time", ""}});
    }
    return out;
  }
  for (int i = kFirstStationRecord; i < kFirstSignboardRecord; ++i) {
    const StationRecord& r = (*in.stations)[static_cast<size_t>(i)];
    if (record_use(r, static_cast<size_t>(i)) != "station") continue;
    json s = {{"record", i},
              {"name", utf8_from_1252(r.name)},
              {"type", r.kind},
              {"position", r.position},
              {"zoneStart", r.zone_start},
              {"zoneEnd", r.zone_end},
              {"time", r.time_of_day != 0 ? clock_text(r.time_of_day) : std::string()},
              {"details", describe_record_details(r, static_cast<size_t>(i))}};
    if (static_cast<size_t>(i) < station_source.size() && station_source[i] >= 0) {
      s["src"] = station_source[i];
    }
    out.push_back(std::move(s));
  }
  return out;
}

// The kilometre-post segments in use, in route order: from `from` the
// posts fall from `post`.
json kilometre_posts(const StationTable* stations) {
  json out = json::array();
  if (!stations) return out;
  for (const PostSegment& s : post_segments(*stations)) {
    out.push_back({{"from", s.from}, {"post", s.post}, {"record", s.record}});
  }
  return out;
}

// Tunnels and other mountain spans, linked to the line that begins near them.
json mountain_list(const CellArray& cells, const std::vector<std::pair<int32_t, int>>& starts) {
  json out = json::array();
  for (const SpanView& s : mountain_spans(cells)) {
    json span = {{"from", s.from}, {"to", s.to}, {"kind", s.kind}};
    for (const auto& [metre, src] : starts) {
      if (std::abs(metre - s.from) <= 2 * kCellLength) span["src"] = src;
    }
    out.push_back(std::move(span));
  }
  return out;
}

// A diagnostic's position: the number after its line's keyword, read as
// the loader reads it.
std::optional<int32_t> first_value(std::string_view line) {
  std::vector<ItemSpan> items = items_of_line(line);
  if (items.size() < 2 || items[1].start == items[1].end) return std::nullopt;
  std::optional<int64_t> v =
      whole_number(line.substr(items[1].start, items[1].end - items[1].start));
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*v);
}

// Which source line each object came from.
struct SourceLinks {
  json lines = json::array();                   // {file, line, text}
  std::vector<int> cell;                        // by cell
  std::vector<std::optional<int32_t>> cell_at;  // the position its line gives, by cell
  std::vector<int> station;                     // by station record
  std::vector<std::pair<int32_t, int>> mountains, curves;
  json marks = {{"gradient", json::array()}, {"speed", json::array()}, {"adhesion", json::array()}};
};

void link_record(const LoadedRecord& r, int index, SourceLinks& links, int& station_number) {
  for (int32_t c : r.cells) {
    auto k = static_cast<size_t>(c);
    if (k >= links.cell.size()) continue;
    links.cell[k] = index;
    links.cell_at[k] = r.position;
  }
  if (r.row == nullptr) return;
  if (r.row->type == RecordType::kStation) {
    if (station_number < kFirstSignboardRecord) links.station[station_number] = index;
    ++station_number;
  }
  if (!r.position) return;
  switch (r.row->type) {
    case RecordType::kMountain: links.mountains.emplace_back(*r.position, index); break;
    case RecordType::kCurve: links.curves.emplace_back(*r.position, index); break;
    case RecordType::kGradient: links.marks["gradient"].push_back({*r.position, index}); break;
    case RecordType::kLineSpeed: links.marks["speed"].push_back({*r.position, index}); break;
    case RecordType::kAdhesion: links.marks["adhesion"].push_back({*r.position, index}); break;
    default: break;
  }
}

SourceLinks link_sources(const RouteSources* sources, size_t cell_count) {
  SourceLinks links;
  links.cell.assign(cell_count, -1);
  links.cell_at.assign(cell_count, std::nullopt);
  links.station.assign(kStationRecordCount, -1);
  if (!sources) return links;
  int station_number = kFirstStationRecord;
  std::string line_name = sources->line_file.string();
  for (const LoadedRecord& r : sources->records) {
    if (!r.at.located()) continue;
    int index = static_cast<int>(links.lines.size());
    links.lines.push_back({{"file", r.at.file == line_name ? 0 : 1},
                           {"line", r.at.line},
                           {"text", utf8_from_1252(r.at.source_line)}});
    link_record(r, index, links, station_number);
  }
  return links;
}

// One entry per cell that holds an object (and the header cell).
json objects(const CellArray& cells, const StationTable* stations, const SourceLinks& links) {
  const std::vector<int>& cell_source = links.cell;
  json out = json::array();
  for (size_t k = 0; k < cells.size(); ++k) {
    const TrackCell& c = cells[k];
    if (c.kind == kFree && k != kHeaderCell) continue;
    DecodedObject decoded = decode_object(c, k);
    json o = page_object(decoded);
    // The decoded words, for the tooltip to show as inspect does.
    o["object"] = decoded.sentence;
    if (k < cell_source.size() && cell_source[k] >= 0) o["src"] = cell_source[k];
    if (k < links.cell_at.size() && links.cell_at[k]) o["at"] = *links.cell_at[k];
    // A signboard's text and a station mark's name are in a station record.
    std::optional<int64_t> record = text_record_of(decoded);
    if (stations && record && *record >= 0 && *record < kStationRecordCount) {
      o["text"] = utf8_from_1252((*stations)[static_cast<size_t>(*record)].name);
    }
    out.push_back(std::move(o));
  }
  return out;
}

json diagnostics(const RouteSources* sources) {
  json out = json::array();
  if (!sources) return out;
  std::string line_name = sources->line_file.string();
  for (const SourceDiagnostic& d : sources->diagnostics) {
    json entry = {{"severity", d.severity},
                  {"tag", d.tag},
                  {"text", utf8_from_1252(d.text)},
                  {"file", d.at.file.empty()        ? -1
                           : d.at.file == line_name ? 0
                                                    : 1},
                  {"line", d.at.line},
                  {"source", utf8_from_1252(d.at.source_line)}};
    std::optional<int32_t> at = d.position ? d.position : first_value(d.at.source_line);
    if (at) entry["metre"] = *at;
    out.push_back(std::move(entry));
  }
  return out;
}

json stretches(const std::vector<Stretch>& list) {
  json out = json::array();
  for (const Stretch& s : list) out.push_back({s.from, s.to, s.kmh});
  return out;
}

// [[metre, height], ...] at every cell boundary of the route, to the mm.
json elevation_points(const std::vector<std::pair<double, double>>& points) {
  json out = json::array();
  for (const auto& [metre, height] : points) {
    out.push_back({metre, std::round(height * 1000.0) / 1000.0});
  }
  return out;
}

// JSON for inside a script element: '<', '>' and '&' occur only inside
// strings, so escaping them everywhere keeps the value the same.
std::string script_safe(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '<') {
      out += "\\u003c";
    } else if (ch == '>') {
      out += "\\u003e";
    } else if (ch == '&') {
      out += "\\u0026";
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

nlohmann::json route_page_json(const RoutePageInput& in) {
  const CellArray& cells = *in.cells;
  const RouteView& view = *in.view;
  SourceLinks links = link_sources(in.sources, cells.size());
  json data = {{"title", view.title},
               {"length", view.length},
               {"cellLength", kCellLength},
               {"cells", profile_columns(cells)},
               {"approachWords", approach_words(cells)},
               {"objects", objects(cells, in.stations, links)},
               {"stations", station_list(in, links.station)},
               {"posts", kilometre_posts(in.stations)},
               {"mountains", mountain_list(cells, links.mountains)},
               {"slowdowns", stretches(view.slowdowns)},
               {"lineSpeed", stretches(view.line_speed)},
               {"elevation", elevation_points(view.elevation)},
               {"plan", thinned_plan(view.plan)},
               {"curves", plan_curves(view.curves, links.curves)},
               {"sourceMarks", links.marks},
               {"sourceLines", links.lines},
               {"diagnostics", diagnostics(in.sources)}};
  if (in.stations) data["run"] = page_run(cells, *in.stations);
  if (in.sources) {
    data["sourceFiles"] = {in.sources->line_file.string(), in.sources->train_file.string()};
  }
  return data;
}

nlohmann::json route_page_diagnostics(const RouteSources& sources) { return diagnostics(&sources); }

std::string route_page_text(const nlohmann::json& data) {
  return script_safe(data.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string route_page_data(const RoutePageInput& in) {
  return route_page_text(route_page_json(in));
}

}  // namespace sc
