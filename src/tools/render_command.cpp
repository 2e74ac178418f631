/*
 * Turns a render request into one picture file: the output's extension picks PNG or SVG, the input
 * paths are sorted into cell, station and plan files, these are loaded, a route view is built from
 * them, the drawing module encodes it into memory, and only then is the output file replaced. Each
 * failure writes one "render:" line to `err`: a bad extension or bad inputs return kExitUsage
 * before any file is read, while load, draw and write failures return kExitStopped.
 */
#include "tools/render_command.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include "driver/exit_status.h"
#include "platform/atomic_file.h"
#include "tools/compiled_files.h"
#include "tools/route_drawing.h"
#include "tools/route_view.h"

namespace sc {
namespace {

// The extension is compared without case, so "Route.PNG" is a PNG; a name with no extension gives
// nullopt.
std::optional<PictureFormat> picture_format(const std::filesystem::path& out) {
  std::string ext = out.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png") return PictureFormat::kPng;
  if (ext == ".svg") return PictureFormat::kSvg;
  return std::nullopt;
}

struct Inputs {
  std::filesystem::path cells;
  std::optional<std::filesystem::path> stations;
  std::optional<std::filesystem::path> plan;
};

// The files after the cell file are told apart by their names; a name that
// tells nothing takes the kind of its place: stations, then plan.
bool sort_inputs(const std::vector<std::filesystem::path>& files, Inputs* in, std::string* err) {
  // Requires a non-empty `files`, checked by the caller; the first path is the cell file whatever
  // its name.
  in->cells = files.front();
  for (size_t i = 1; i < files.size(); ++i) {
    std::optional<FileKind> kind = kind_from_name(files[i]);
    // A second cell-like name is placed by position too. Example: {a, x, y} with telling names for
    // none gives x as stations and y as plan.
    if (!kind || *kind == FileKind::kCells) kind = i == 1 ? FileKind::kStations : FileKind::kPlan;
    auto& slot = *kind == FileKind::kStations ? in->stations : in->plan;
    if (slot) {
      *err = "two " + std::string(kind_word(*kind)) + " files given: \"" + slot->string() +
              "\" and \"" + files[i].string() + "\"";
      return false;
    }
    slot = files[i];
  }
  return true;
}

// A title for a route without its station file: the cell file's name less
// ".dat".
std::string fallback_title(const std::filesystem::path& cells) { return cells.stem().string(); }

}  // namespace

int render_files(const RenderRequest& request, std::ostream& err) {
  std::optional<PictureFormat> format = picture_format(request.out);
  if (!format) {
    err << "render: the picture's name must end in .png or .svg: \"" << request.out.string()
        << "\"\n";
    return kExitUsage;
  }
  Inputs in;
  std::string error;
  // Short-circuit: with no files sort_inputs is never called, so `error` stays empty and the "no
  // cell file" text is used.
  if (request.files.empty() || !sort_inputs(request.files, &in, &error)) {
    err << "render: " << (error.empty() ? "no cell file given" : error) << '\n';
    return kExitUsage;
  }
  CellArray cells;
  StationTable stations;
  PlanArray plan;
  if (!load_cell_file(in.cells, &cells, &error) ||
      (in.stations && !load_station_file(*in.stations, &stations, &error)) ||
      (in.plan && !load_plan_file(*in.plan, &plan, &error))) {
    err << "render: " << error << '\n';
    return kExitStopped;
  }
  RouteView view = make_route_view(cells, in.stations ? &stations : nullptr,
                                   in.plan ? &plan : nullptr, fallback_title(in.cells));
  std::string bytes;
  if (!draw_route(view, *format, &bytes, &error)) {
    err << "render: cannot draw \"" << request.out.string() << "\": " << error << '\n';
    return kExitStopped;
  }
  try {
    // The picture is complete in `bytes` here, so a drawing failure never touches an existing
    // output file.
    replace_file_atomically(request.out, bytes);
  } catch (const FileError& failure) {
    err << "render: " << failure.what() << '\n';
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace sc
