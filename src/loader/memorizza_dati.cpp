#include "loader/memorizza_dati.h"

namespace sc {

// TODO(loader)
void memorizza_dati(CompilerState&, SourceFiles&) {}

}  // namespace sc
