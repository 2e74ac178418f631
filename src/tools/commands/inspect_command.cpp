#include "tools/commands/inspect_command.h"

#include <array>
#include <iostream>
#include <iterator>

#include "driver/exit_status.h"
#include "model/binary_files.h"
#include "model/kinds/object_kind.h"
#include "platform/read_file.h"
#include "tools/commands/command_messages.h"
#include "tools/views/decoded_view.h"

namespace sc {
namespace {

constexpr Column kCellColumns[] = {
    {"cell", 6},         {"kind", 4},        {"kindName", 15, true}, {"valueA", 6},
    {"valueB", 6},       {"valueC", 6},      {"valueD", 6},          {"signalTime", 3},
    {"approachCode", 3}, {"sceneryCode", 3}, {"lineSpeed", 3},       {"gradientCode", 3},
    {"adhesionCode", 3},
};

constexpr Column kStationColumns[] = {
    {"record", 2}, {"kind", 3},        {"zoneStart", 11}, {"zoneEnd", 11}, {"position", 11},
    {"flagA", 3},  {"name", 24, true}, {"wordA", 6},      {"wordB", 6},    {"wordC", 6},
    {"wordD", 6},  {"wordE", 6},       {"byteA", 3},      {"byteB", 3},    {"byteC", 3},
    {"byteD", 3},  {"timeOfDay", 11},
};

constexpr Column kPlanColumns[] = {{"metre", 7}, {"x", 20}, {"y", 20}};

void write_cells(const CellArray& cells, TableWriter& table) {
  for (size_t k = 0; k < cells.size(); ++k) {
    const TrackCell& c = cells[k];
    std::string_view name = object_kind(c.kind).id;
    const std::array<Field, std::size(kCellColumns)> row = {
        Field::of(static_cast<int64_t>(k)),
        Field::of(c.kind),
        name.empty() ? Field::empty() : Field::of_text(name),
        Field::of(c.value_a),
        Field::of(c.value_b),
        Field::of(c.value_c),
        Field::of(c.value_d),
        Field::of(c.signal_time),
        Field::of(c.approach_code),
        Field::of(c.scenery_code),
        Field::of(c.line_speed),
        Field::of(c.gradient_code),
        Field::of(c.adhesion_code),
    };
    table.row(row);
  }
}

void write_stations(const StationTable& stations, TableWriter& table) {
  for (size_t i = 0; i < stations.size(); ++i) {
    const StationRecord& r = stations[i];
    const std::array<Field, std::size(kStationColumns)> row = {
        Field::of(static_cast<int64_t>(i)),
        Field::of(r.kind),
        Field::of(r.zone_start),
        Field::of(r.zone_end),
        Field::of(r.position),
        Field::of(r.flag_a),
        Field::of_text(r.name),
        Field::of(r.word_a),
        Field::of(r.word_b),
        Field::of(r.word_c),
        Field::of(r.word_d),
        Field::of(r.word_e),
        Field::of(r.byte_a),
        Field::of(r.byte_b),
        Field::of(r.byte_c),
        Field::of(r.byte_d),
        Field::of(r.time_of_day),
    };
    table.row(row);
  }
}

Field plan_field(const PlanPoints& plan, int32_t metre, int axis) {
  switch (plan.tag(metre, axis)) {
    case PlanTag::kEmpty: return Field::empty();
    case PlanTag::kInt16: return Field::of(static_cast<int64_t>(plan.value(metre, axis)));
    case PlanTag::kDouble: break;
  }
  return Field::of_number(plan.value(metre, axis));
}

void write_plan(const PlanPoints& plan, TableWriter& table) {
  for (int32_t m = 0; m <= plan.upper(); ++m) {
    const std::array<Field, 3> row = {Field::of(m), plan_field(plan, m, kAxisX),
                                      plan_field(plan, m, kAxisY)};
    table.row(row);
  }
}

}  // namespace

bool write_inspection(std::string_view bytes, FileKind kind, OutputFormat format, std::ostream& out,
                      std::string* err) {
  static constexpr FileTables kTables{kCellColumns,   write_cells,  kStationColumns,
                                      write_stations, kPlanColumns, write_plan};
  return write_file_table(bytes, kind, kTables, format, out, err);
}

namespace {

constexpr std::string_view kCommand = "inspect";

struct Input {
  std::string bytes;
  std::string subject;  // how messages name it
};

bool read_input(const InspectRequest& request, std::istream& in, Input* input, std::string* err) {
  if (request.file == kStandardInput) {
    input->subject = "standard input";
    // No compiled file is larger than a file may be: an endless stream is
    // cut there rather than held.
    char chunk[65536];
    while (in && input->bytes.size() <= kMaxFileBytes) {
      in.read(chunk, sizeof chunk);
      input->bytes.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) *err = "cannot read standard input";
    if (input->bytes.size() > kMaxFileBytes) {
      *err = "standard input holds more than " + std::to_string(kMaxFileBytes >> 20) +
             " MiB, more than any compiled file: it is not read further";
    }
    return err->empty();
  }
  input->subject = "\"" + request.file.string() + "\"";
  return read_file_bytes(request.file, &input->bytes, err);
}

}  // namespace

int inspect_file(const InspectRequest& request, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  bool from_stdin = request.file == kStandardInput;
  std::optional<FileKind> kind = request.kind;
  if (!kind && !from_stdin) kind = kind_from_name(request.file);
  if (!kind && !from_stdin) {
    err << error_prefix(kCommand) << "cannot tell the kind of \"" << request.file.string()
        << "\" from its name: give --kind cells, stations or plan\n";
    return kExitUsage;
  }
  Input input;
  std::string error;
  if (!read_input(request, in, &input, &error)) {
    err << error_prefix(kCommand) << error << '\n';
    return kExitStopped;
  }
  if (!kind) kind = kind_from_bytes(input.bytes);
  if (!kind) {
    err << error_prefix(kCommand) << input.subject
        << " is no compiled file: its bytes fit no cell, station or plan file; give --kind to "
           "see why\n";
    return kExitStopped;
  }
  std::string why;
  bool written = request.decoded
                     ? write_decoded_inspection(input.bytes, *kind, request.format, out, &why)
                     : write_inspection(input.bytes, *kind, request.format, out, &why);
  if (!written) {
    err << error_prefix(kCommand) << misfit_message_for(input.subject, *kind, why) << '\n';
    return kExitStopped;
  }
  if (!out) {
    err << error_prefix(kCommand) << "the rows could not be written out\n";
    return kExitStopped;
  }
  return kExitOk;
}

int inspect_file(const InspectRequest& request, std::ostream& out, std::ostream& err) {
  return inspect_file(request, std::cin, out, err);
}

}  // namespace sc
