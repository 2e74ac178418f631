#include "tools/page/live_page.h"

#include <utility>

#include "model/expand_plan.h"
#include "model/plan_recipe.h"
#include "tools/page/route_page.h"
#include "tools/page/route_sources.h"
#include "tools/page/route_view.h"
#include "tools/page/route_view_objects.h"

namespace sc {
namespace {

// What a page shows before any compile has reached its end: a route of one
// empty cell.
nlohmann::json empty_route(const std::string& title) {
  CellArray cells(1);
  RouteView view = make_route_view(cells, nullptr, nullptr, title);
  RoutePageInput input{&cells, nullptr, &view, nullptr};
  return route_page_json(input);
}

}  // namespace

LivePage::LivePage(std::filesystem::path line_file, std::filesystem::path train_file,
                   std::string route, std::string scenario, bool editor)
    : line_file_(std::move(line_file)),
      train_file_(std::move(train_file)),
      route_(std::move(route)),
      scenario_(std::move(scenario)),
      editor_(editor) {}

std::shared_ptr<const std::string> LivePage::compile(std::string line_bytes,
                                                     std::string train_bytes) {
  CompilerState state;
  state.route_name = route_;
  state.scenario_code = scenario_;
  RouteSources sources;
  sources.line_file = line_file_;
  sources.train_file = train_file_;
  std::optional<std::string> stopped =
      compile_route_sources(std::move(line_bytes), std::move(train_bytes), &state, &sources);
  if (stopped || !state.has_cells()) {
    nlohmann::json data = good_.is_null() ? empty_route(route_) : good_;
    data["diagnostics"] = route_page_diagnostics(sources);
    data["failure"] = stopped ? *stopped : std::string("the compile made no route");
    return publish(std::move(data));
  }
  PlanPoints plan = expand_plan(state.plan);
  RouteView view =
      make_route_view(state.cells, &state.stations, state.plan.started() ? &plan : nullptr, route_);
  add_route_objects(state.cells, view);
  RoutePageInput input{&state.cells, &state.stations, &view, &sources};
  good_ = route_page_json(input);
  return publish(good_);
}

std::shared_ptr<const std::string> LivePage::fail(const std::string& why) {
  nlohmann::json data = good_.is_null() ? empty_route(route_) : good_;
  data["diagnostics"] = nlohmann::json::array();
  data["failure"] = why;
  return publish(std::move(data));
}

std::shared_ptr<const std::string> LivePage::publish(nlohmann::json data) {
  std::lock_guard<std::mutex> lock(mutex_);
  data["live"] = true;
  if (editor_) data["editor"] = true;
  data["version"] = ++version_;
  text_ = std::make_shared<const std::string>(route_page_text(data));
  return text_;
}

long LivePage::version() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return version_;
}

std::string LivePage::html() const {
  std::shared_ptr<const std::string> text;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    text = text_;
  }
  return route_page_html(text ? *text : std::string("{}"), true);
}

}  // namespace sc
