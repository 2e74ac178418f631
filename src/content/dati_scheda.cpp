#include "content/content.h"

namespace sc {

// TODO(content): the built-in lines.
TextTable tabella_scheda() {
  TextTable table;
  table[0] = kTableSentinel;
  return table;
}

void dati_scheda(const ScenarioFiles& files) { scrivi_tabella(tabella_scheda(), files.train_sheet()); }

}  // namespace sc
