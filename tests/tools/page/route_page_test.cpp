// The route page's data: each object linked to the source line that placed
// it, the compile's diagnostics at their kilometres, names kept as data, and
// the plan thinned without leaving the line.
#include "tools/page/route_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "tools/page/route_page_plan.h"
#include "tools/page/route_view_objects.h"

namespace sc {
namespace {

using nlohmann::json;

const char* const kLine = "VALDORA_linea.txt";
const char* const kTrain = "VALDORA_7301-.txt";

std::string example_source(const char* name) {
  return read_file(std::filesystem::path(sc::source_dir()) / "examples" / name);
}

json data_of(const std::string& html) {
  const std::string start = "<script type=\"application/json\" id=\"route-data\">";
  size_t open = html.find(start);
  size_t close = html.find("</script>", open);
  EXPECT_NE(close, std::string::npos);
  if (close == std::string::npos) return json();
  open += start.size();
  return json::parse(html.substr(open, close - open));
}

// The example compiled, and its page rendered with the given sources.
json example_page(const TempDir& dir, const std::vector<std::string>& sources = {}) {
  dir.write(kLine, example_source(kLine));
  dir.write(kTrain, example_source(kTrain));
  EXPECT_EQ(run_program({"compile", kLine, kTrain}, dir.path()).status, 0);
  std::vector<std::string> args = {
      "render", "VALDORA_7301.dat", "VALDORA_7301.sim", "VALDORA_linea.dat", "--out", "route.html"};
  if (!sources.empty()) args.push_back("--sources");
  args.insert(args.end(), sources.begin(), sources.end());
  ProgramRun run = run_program(args, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  return data_of(dir.read("route.html"));
}

std::string source_text(const json& data, const json& item) {
  if (!item.contains("src")) return "";
  return data["sourceLines"][item["src"].get<int>()]["text"];
}

// Each object's line begins with the keyword of its kind; returns how many
// objects of each kind were checked.
std::map<std::string, int> check_object_lines(const json& data) {
  const std::map<std::string, std::string> keyword = {{"signal", "segnale"},
                                                      {"slowdownStart", "rallentamento"},
                                                      {"slowdownEnd", "rallentamento"},
                                                      {"slowdownWarning", "rallentamento"},
                                                      {"speedBoard", "indicatori_vmax"},
                                                      {"stationMark", "stazione"},
                                                      {"signboard", "cartello_indicatore"}};
  std::map<std::string, int> linked;
  for (const json& o : data["objects"]) {
    auto k = keyword.find(o["kind"]);
    if (k == keyword.end()) continue;
    std::string line = source_text(data, o);
    EXPECT_EQ(line.substr(0, line.find(',')), k->second) << o.dump() << "\n" << line;
    ++linked[k->first];
  }
  return linked;
}

TEST(RoutePage, EveryPlacedObjectKnowsTheLineThatPlacedIt) {
  TempDir dir;
  json data = example_page(dir);  // the sources are found beside the files
  ASSERT_TRUE(data.contains("sourceFiles"));
  EXPECT_EQ(data["diagnostics"].size(), 0u);
  std::map<std::string, int> linked = check_object_lines(data);
  EXPECT_EQ(linked["signal"], 8);
  EXPECT_EQ(linked["speedBoard"], 6);
  EXPECT_EQ(linked["signboard"], 2);
  EXPECT_EQ(linked["stationMark"], 3);
  for (const json& s : data["stations"]) {
    std::string name = s["name"];
    std::string line = source_text(data, s);
    EXPECT_EQ(line.substr(line.size() - name.size()), name);
  }
  ASSERT_EQ(data["mountains"].size(), 2u);
  EXPECT_EQ(source_text(data, data["mountains"][1]), "montagna, 11000, 11600, 2");
  ASSERT_EQ(data["curves"].size(), 7u);
  for (const json& c : data["curves"]) EXPECT_EQ(source_text(data, c).rfind("curva", 0), 0u);
  EXPECT_EQ(data["curves"][0]["side"], "right");  // curvad: to the right
  EXPECT_EQ(data["curves"][1]["side"], "left");
  // A signal's line, with its file and number.
  const json& first_signal = *std::find_if(data["objects"].begin(), data["objects"].end(),
                                           [](const json& o) { return o["kind"] == "signal"; });
  const json& line = data["sourceLines"][first_signal["src"].get<int>()];
  EXPECT_EQ(data["sourceFiles"][line["file"].get<int>()], kTrain);  // as found beside
  EXPECT_EQ(line["text"], "segnale, 1300, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0");
  EXPECT_EQ(line["line"], 23);
}

// The built-in route's signals stand between the cells of slowdowns read
// before them: each keeps its own line.
TEST(RoutePage, BuiltInRouteObjectsKeepTheirOwnLines) {
  TempDir dir;
  const std::string route = "BRENTAVO RUDUZO - SELMO";
  ASSERT_EQ(run_program({"export", "."}, dir.path()).status, 0);
  ASSERT_EQ(
      run_program({"compile", route + "_linea.txt", route + "_40517-.txt"}, dir.path()).status, 0);
  ProgramRun run = run_program({"render", route + "_40517.dat", route + "_40517.sim",
                                route + "_linea.dat", "--out", "route.html"},
                               dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  json data = data_of(dir.read("route.html"));
  std::map<std::string, int> linked = check_object_lines(data);
  EXPECT_GT(linked["signal"], 30);
  EXPECT_GT(linked["slowdownStart"], 3);
  EXPECT_GT(linked["stationMark"], 15);
}

// Everything the page and the pictures say about the built-in route is what
// inspect decodes from the same files: each object's kind and words at its
// cell, each station's name, place and time, each label of the picture.
TEST(RoutePage, ShowsWhatInspectDecodes) {
  TempDir dir;
  const std::string route = "BRENTAVO RUDUZO - SELMO";
  const std::string cells = route + "_40517.dat", stations = route + "_40517.sim",
                    plan = route + "_linea.dat";
  ASSERT_EQ(run_program({"export", "."}, dir.path()).status, 0);
  ASSERT_EQ(
      run_program({"compile", route + "_linea.txt", route + "_40517-.txt"}, dir.path()).status, 0);
  ASSERT_EQ(
      run_program({"render", cells, stations, plan, "--out", "route.html"}, dir.path()).status, 0);
  json data = data_of(dir.read("route.html"));
  auto decoded = [&](const std::string& file) {
    ProgramRun run = run_program({"inspect", "--decoded", "--format", "json", file}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out);
  };
  json cell_rows = decoded(cells), records = decoded(stations);

  std::map<int, const json*> shown;
  for (const json& o : data["objects"]) shown[o["cell"].get<int>()] = &o;
  int objects = 0;
  for (const json& row : cell_rows) {
    int k = row["cell"];
    bool holds = row["kind"] != "free" || !row["object"].is_null();
    ASSERT_EQ(shown.count(k), holds ? 1u : 0u) << row.dump();
    if (!holds) continue;
    ++objects;
    EXPECT_EQ((*shown[k])["kind"], row["kind"]) << row.dump();
    // inspect leaves an empty text out (null); the page has it empty.
    EXPECT_EQ((*shown[k])["object"], row["object"].is_null() ? json("") : row["object"])
        << row.dump();
    EXPECT_EQ(k * 50, row["metre"]);
  }
  EXPECT_EQ(objects, static_cast<int>(data["objects"].size()));

  std::vector<json> station_records;
  for (const json& r : records) {
    if (r["holds"] == "station") station_records.push_back(r);
  }
  ASSERT_EQ(data["stations"].size(), station_records.size());
  std::set<std::string> names, board_speeds;
  for (size_t i = 0; i < station_records.size(); ++i) {
    const json &s = data["stations"][i], &r = station_records[i];
    for (const char* field : {"record", "name", "position", "zoneStart", "zoneEnd", "details"}) {
      EXPECT_EQ(s[field], r[field]) << field << " " << r.dump();
    }
    EXPECT_EQ(s["time"], r["time"].is_null() ? json("") : r["time"]);
    names.insert(r["name"].get<std::string>());
  }

  // The picture's labels: station names and the boards' left speeds, each
  // one that inspect gives.
  for (const json& row : cell_rows) {
    if (row["kind"] != "speedBoard") continue;
    std::string words = row["object"];  // "left 70/75/75 right ..."
    board_speeds.insert(words.substr(5, words.find(' ', 5) - 5));
  }
  ASSERT_EQ(run_program({"render", cells, stations, plan, "--out", "route.svg"}, dir.path()).status,
            0);
  std::string svg = dir.read("route.svg");
  std::regex text_element("<text[^>]*>([^<]*)</text>");
  int stations_shown = 0, boards_shown = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text_element);
       it != std::sregex_iterator(); ++it) {
    std::string text = (*it)[1];
    std::string unescaped = std::regex_replace(text, std::regex("&apos;|&#39;"), "'");
    if (std::regex_match(text, std::regex("[0-9]+/[0-9]+/[0-9]+"))) {
      EXPECT_EQ(board_speeds.count(text), 1u) << text;
      ++boards_shown;
    } else if (std::regex_match(unescaped, std::regex("[A-Z][A-Z .']+"))) {
      EXPECT_EQ(names.count(unescaped), 1u) << unescaped;
      ++stations_shown;
    }
  }
  EXPECT_GT(stations_shown, 10);
  EXPECT_GT(boards_shown, 0);
}

TEST(RoutePage, ListsTheCompilesDiagnosticsAtTheirKilometres) {
  TempDir dir;
  // A second signal on a taken cell: the compile refuses it at 8100 m.
  std::string train = example_source(kTrain);
  std::string taken = "segnale, 8100, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0\n";
  size_t at = train.find("segnale, 10800");
  ASSERT_NE(at, std::string::npos);
  dir.write("broken-.txt", train.insert(at, taken));
  json data = example_page(dir, {kLine, "broken-.txt"});
  ASSERT_EQ(data["diagnostics"].size(), 1u) << data["diagnostics"].dump();
  const json& error = data["diagnostics"][0];
  EXPECT_EQ(error["severity"], "error");
  EXPECT_EQ(error["metre"], 8100);
  EXPECT_EQ(error["file"], 1);
  EXPECT_EQ(error["source"], "segnale, 8100, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0");
  EXPECT_NE(error["text"].get<std::string>().find("cell"), std::string::npos) << error.dump();
}

TEST(RoutePage, NamesAreDataThatNoMarkupCanEscape) {
  CellArray cells(2 + (1000 + kRouteMargin) / 50);
  StationTable stations{};
  const std::vector<std::string> names = {"</script><script>alert(1)</script>",
                                          "<img src=x onerror=alert(1)>", "A & B", "CITT\xC0 \x80"};
  for (size_t i = 0; i < names.size(); ++i) {
    StationRecord& r = stations[kFirstStationRecord + i];
    r.kind = 25;
    r.position = static_cast<int32_t>(100 + 200 * i);
    r.zone_start = r.position - 50;
    r.zone_end = r.position + 50;
    r.name = names[i];
  }
  stations[kTrainRecord].zone_end = 1000;
  RouteView view = make_route_view(cells, &stations, nullptr, "x");
  std::string html = route_page_html({&cells, &stations, &view, nullptr});
  // The data holds no character that could end its element or start markup.
  const std::string start = "id=\"route-data\">";
  size_t open = html.find(start) + start.size();
  size_t close = html.find("</script>", open);
  ASSERT_NE(close, std::string::npos);
  std::string block = html.substr(open, close - open);
  EXPECT_EQ(block.find_first_of("<>&"), std::string::npos);
  // Only the page's own two script elements.
  std::regex script_tag("<script", std::regex::icase);
  EXPECT_EQ(std::distance(std::sregex_iterator(html.begin(), html.end(), script_tag),
                          std::sregex_iterator()),
            2);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  json data = data_of(html);
  ASSERT_EQ(data["stations"].size(), names.size());
  EXPECT_EQ(data["stations"][0]["name"], names[0]);
  EXPECT_EQ(data["stations"][1]["name"], names[1]);
  EXPECT_EQ(data["stations"][2]["name"], names[2]);
  EXPECT_EQ(data["stations"][3]["name"], "CITT\xC3\x80 \xE2\x82\xAC");  // CITTÀ €
}

// A plan of straights and curves of known radius, one point a metre.
std::vector<PlanPoint> winding_plan() {
  std::vector<PlanPoint> plan;
  double x = 0, y = 0, heading = 0;
  for (int32_t m = 0; m <= 6000; ++m) {
    plan.push_back({m, x, y});
    double turn = m >= 1000 && m < 2000 ? 1.0 / 500 : m >= 3000 && m < 4500 ? -1.0 / 800 : 0.0;
    heading += turn;
    x += std::sin(heading);
    y += std::cos(heading);
  }
  return plan;
}

TEST(RoutePagePlan, ThinnedPlanStaysWithinCentimetresOfEveryMetre) {
  std::vector<PlanPoint> plan = winding_plan();
  json thin = thinned_plan(plan);
  std::vector<int32_t> m = thin["m"];
  std::vector<double> x = thin["x"], y = thin["y"];
  ASSERT_EQ(m.front(), 0);
  ASSERT_EQ(m.back(), 6000);
  EXPECT_LT(m.size(), plan.size() / 20);
  size_t seg = 0;
  for (const PlanPoint& p : plan) {
    while (m[seg + 1] < p.metre) ++seg;
    double dx = x[seg + 1] - x[seg], dy = y[seg + 1] - y[seg];
    double off = std::abs((p.x - x[seg]) * dy - (p.y - y[seg]) * dx) / std::hypot(dx, dy);
    EXPECT_LT(off, 0.07) << "metre " << p.metre;
  }
}

TEST(RoutePagePlan, CurvesAreMeasuredOnThePlan) {
  json curves = plan_curves(measure_curves(winding_plan()), {{1000, 4}, {2990, 5}});
  ASSERT_EQ(curves.size(), 2u) << curves.dump();
  EXPECT_NEAR(curves[0]["from"].get<int>(), 1000, 2);
  EXPECT_NEAR(curves[0]["to"].get<int>(), 2000, 2);
  EXPECT_NEAR(curves[0]["radius"].get<int>(), 500, 2);
  EXPECT_EQ(curves[0]["side"], "right");
  EXPECT_EQ(curves[0]["src"], 4);
  EXPECT_NEAR(curves[1]["radius"].get<int>(), 800, 2);
  EXPECT_EQ(curves[1]["side"], "left");
  EXPECT_EQ(curves[1]["src"], 5);
}

}  // namespace
}  // namespace sc
