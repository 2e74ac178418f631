#include "content/content.h"

namespace sc {

// TODO(content): the built-in lines.
TextTable tabella_rallentamenti() {
  TextTable table;
  table[0] = kTableSentinel;
  return table;
}

void dati_rallentamenti(const ScenarioFiles& files) { scrivi_tabella(tabella_rallentamenti(), files.slowdown_order()); }

}  // namespace sc
