#include "content/content.h"

namespace sc {

// TODO(content): the built-in lines.
TextTable tabella_treno() {
  TextTable table;
  table[0] = kTableSentinel;
  return table;
}

void dati_treno(const ScenarioFiles& files) { scrivi_tabella(tabella_treno(), files.train_source()); }

}  // namespace sc
