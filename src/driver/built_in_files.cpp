#include "driver/built_in_files.h"

#include "content/content.h"
#include "driver/write_table.h"

namespace sc {

const std::array<BuiltInFile, 5> kBuiltInFiles = {{
    {line_source_table, &ScenarioFiles::line_source},
    {train_source_table, &ScenarioFiles::train_source},
    {notes_table, &ScenarioFiles::notes},
    {slowdown_order_table, &ScenarioFiles::slowdown_order},
    {train_sheet_table, &ScenarioFiles::train_sheet},
}};

void write_built_in_files(const ScenarioFiles& files) {
  for (const BuiltInFile& f : kBuiltInFiles) write_table(f.table(), (files.*f.file)());
}

}  // namespace sc
