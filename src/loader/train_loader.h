// The train half of the loader, and the handlers of the train data lines.
#ifndef SC_LOADER_TRAIN_LOADER_H_
#define SC_LOADER_TRAIN_LOADER_H_

#include <string>
#include "loader/load_context.h"

namespace sc {

// The train half, run after the line half, up to the file's end: kLeave
// when the loader must return. Then, once the source is consumed,
// finish_train_source fills speeds and adhesion to the end and checks the
// kilometre progressives.
Next load_train_source(LoadContext& ctx);
void finish_train_source(LoadContext& ctx);

// Record handlers of the train data; each reads the values of its line.
Next braked_mass_record(LoadContext& ctx, const std::string& item);
Next coach_record(LoadContext& ctx, const std::string& item);
Next speed_record(LoadContext& ctx, const std::string& item);
Next adhesion_record(LoadContext& ctx, const std::string& item);
Next clock_record(LoadContext& ctx, const std::string& item);
Next sand_record(LoadContext& ctx, const std::string& item);

}  // namespace sc

#endif  // SC_LOADER_TRAIN_LOADER_H_
