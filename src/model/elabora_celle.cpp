#include "model/elabora_celle.h"

namespace sc {

int16_t minimo(int16_t x, int16_t y) { return x > y ? y : x; }

// TODO(walk): rules W and S.
void elabora_celle(CompilerState&) {}

}  // namespace sc
