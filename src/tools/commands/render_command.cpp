#include "tools/commands/render_command.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "driver/exit_status.h"
#include "platform/atomic_file.h"
#include "platform/read_file.h"
#include "tools/commands/command_messages.h"
#include "tools/drawing/route_drawing.h"
#include "tools/page/route_page.h"
#include "tools/page/route_sources.h"
#include "tools/page/route_view.h"
#include "tools/page/route_view_objects.h"
#include "tools/views/compiled_files.h"

namespace sc {
namespace {

constexpr std::string_view kCommand = "render";

std::string lower_extension(const std::filesystem::path& out) {
  std::string ext = out.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

std::optional<PictureFormat> picture_format(const std::filesystem::path& out) {
  std::string ext = lower_extension(out);
  if (ext == ".png") return PictureFormat::kPng;
  if (ext == ".svg") return PictureFormat::kSvg;
  return std::nullopt;
}

bool is_page(const std::filesystem::path& out) {
  std::string ext = lower_extension(out);
  return ext == ".html" || ext == ".htm";
}

struct Inputs {
  std::optional<std::filesystem::path> cells;
  std::optional<std::filesystem::path> stations;
  std::optional<std::filesystem::path> plan;
};

// The kind of one input: from its name, else from its size and layout.
bool kind_of(const std::filesystem::path& file, FileKind* kind, std::string* err) {
  if (std::optional<FileKind> named = kind_from_name(file)) {
    *kind = *named;
    return true;
  }
  std::string bytes;
  if (!read_file_bytes(file, &bytes, err)) return false;
  std::optional<FileKind> laid_out = kind_from_bytes(bytes);
  if (!laid_out) {
    *err = "cannot tell what \"" + file.string() +
           "\" is: its name ends in none of .dat, .sim and _linea.dat, and its "
           "bytes fit no cell, station or plan file";
    return false;
  }
  *kind = *laid_out;
  return true;
}

// The files may come in any order; each kind at most once, the cells always.
// On a failure `status` tells a usage error from a file that could not be
// read or recognised.
bool sort_inputs(const std::vector<std::filesystem::path>& files, Inputs* in, int* status,
                 std::string* err) {
  for (const std::filesystem::path& file : files) {
    FileKind kind;
    if (!kind_of(file, &kind, err)) {
      *status = kExitStopped;
      return false;
    }
    auto& slot = kind == FileKind::kCells      ? in->cells
                 : kind == FileKind::kStations ? in->stations
                                               : in->plan;
    if (slot) {
      *status = kExitUsage;
      *err = "two " + std::string(kind_noun(kind)) + " files given: \"" + slot->string() +
             "\" and \"" + file.string() + "\"";
      return false;
    }
    slot = file;
  }
  if (!in->cells) {
    *status = kExitUsage;
    *err = "no cell file given (ROUTE_CODE.dat): it is the one file render needs";
    return false;
  }
  return true;
}

// A title for a route without its station file: the cell file's name less
// ".dat".
std::string fallback_title(const std::filesystem::path& cells) { return cells.stem().string(); }

// The sources named, else those beside the cell file; none is no failure.
bool page_sources(const RenderRequest& request, const Inputs& in, const StationTable* stations,
                  std::optional<RouteSources>* out, std::string* err) {
  std::filesystem::path line, train;
  if (request.sources.size() == 2) {
    line = request.sources[0];
    train = request.sources[1];
  } else if (auto beside = sources_beside(*in.cells)) {
    std::tie(line, train) = *beside;
  } else {
    return true;
  }
  // The names the route was compiled under: as stored, else from the files'.
  std::string route, scenario;
  if (stations) {
    route = (*stations)[kRouteRecord].name;
    scenario = (*stations)[kScenarioRecord].name;
  } else {
    std::string stem = in.cells->stem().string();
    size_t cut = stem.rfind('_');
    route = cut == std::string::npos ? stem : stem.substr(0, cut);
    scenario = cut == std::string::npos ? std::string() : stem.substr(cut + 1);
  }
  out->emplace();
  return read_route_sources(line, train, route, scenario, &**out, err);
}

}  // namespace

int render_files(const RenderRequest& request, std::ostream& err) {
  const std::string prefix = error_prefix(kCommand);
  std::optional<PictureFormat> format = picture_format(request.out);
  bool page = is_page(request.out);
  if (!format && !page) {
    err << prefix << "the output's name must end in .png, .svg or .html: \"" << request.out.string()
        << "\"\n";
    return kExitUsage;
  }
  if (!request.sources.empty() && !page) {
    err << prefix << "--sources is for a page (.html), not a picture\n";
    return kExitUsage;
  }
  Inputs in;
  int status = kExitOk;
  std::string error;
  if (!sort_inputs(request.files, &in, &status, &error)) {
    err << prefix << error << '\n';
    return status;
  }
  CellArray cells;
  StationTable stations;
  PlanPoints plan;
  if (!load_cell_file(*in.cells, &cells, &error) ||
      (in.stations && !load_station_file(*in.stations, &stations, &error)) ||
      (in.plan && !load_plan_file(*in.plan, &plan, &error))) {
    err << prefix << error << '\n';
    return kExitStopped;
  }
  RouteView view = make_route_view(cells, in.stations ? &stations : nullptr,
                                   in.plan ? &plan : nullptr, fallback_title(*in.cells));
  add_route_objects(cells, view);
  std::string bytes;
  if (page) {
    std::optional<RouteSources> sources;
    if (!page_sources(request, in, in.stations ? &stations : nullptr, &sources, &error)) {
      err << prefix << error << '\n';
      return kExitStopped;
    }
    RoutePageInput input{&cells, in.stations ? &stations : nullptr, &view,
                         sources ? &*sources : nullptr};
    bytes = route_page_html(input);
  } else if (!draw_route(view, *format, &bytes, &error)) {
    err << prefix << "cannot draw \"" << request.out.string() << "\": " << error << '\n';
    return kExitStopped;
  }
  try {
    replace_file_atomically(request.out, bytes);
  } catch (const FileError& failure) {
    err << prefix << failure.what() << '\n';
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace sc
