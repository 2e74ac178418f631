#include "content/content.h"

namespace sc {

// TODO(content): the built-in lines.
TextTable tabella_note() {
  TextTable table;
  table[0] = kTableSentinel;
  return table;
}

void dati_note(const ScenarioFiles& files) { scrivi_tabella(tabella_note(), files.notes()); }

}  // namespace sc
