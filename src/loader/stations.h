// Stations: their record, zone, mark and approach codes.
#ifndef SC_LOADER_STATIONS_H_
#define SC_LOADER_STATIONS_H_

#include <string>
#include "loader/load_context.h"

namespace sc {

Next station_record(LoadContext& ctx, const std::string& item);

}  // namespace sc

#endif  // SC_LOADER_STATIONS_H_
