// The built-in scenario: two source files and three driver documents, each a
// literal text table.
#ifndef SC_CONTENT_CONTENT_H_
#define SC_CONTENT_CONTENT_H_

#include "driver/output_names.h"
#include "driver/scrivi_tabella.h"

namespace sc {

TextTable tabella_linea();          // line description, 454 lines
TextTable tabella_treno();          // train run, 107 lines
TextTable tabella_note();           // notes page, 72 lines
TextTable tabella_rallentamenti();  // slowdown order, 46 lines
TextTable tabella_scheda();         // train sheet, 57 lines

// Each writes its table to its file of `files`. Throw FileError.
void dati_linea(const ScenarioFiles& files);
void dati_treno(const ScenarioFiles& files);
void dati_note(const ScenarioFiles& files);
void dati_rallentamenti(const ScenarioFiles& files);
void dati_scheda(const ScenarioFiles& files);

}  // namespace sc

#endif  // SC_CONTENT_CONTENT_H_
