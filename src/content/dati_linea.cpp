#include "content/content.h"

namespace sc {

// TODO(content): the built-in lines.
TextTable tabella_linea() {
  TextTable table;
  table[0] = kTableSentinel;
  return table;
}

void dati_linea(const ScenarioFiles& files) { scrivi_tabella(tabella_linea(), files.line_source()); }

}  // namespace sc
