#include "driver/built_in_files.h"

#include "content/content.h"
#include "driver/shown_error.h"
#include "driver/write_table.h"
#include "platform/atomic_file.h"

namespace sc {

const std::array<BuiltInFile, 5> kBuiltInFiles = {{
    {line_source_table, &ScenarioFiles::line_source},
    {train_source_table, &ScenarioFiles::train_source},
    {notes_table, &ScenarioFiles::notes},
    {slowdown_order_table, &ScenarioFiles::slowdown_order},
    {train_sheet_table, &ScenarioFiles::train_sheet},
}};

void write_built_in_files(const ScenarioFiles& files, const std::string& first_file_note) {
  for (const BuiltInFile& f : kBuiltInFiles) {
    try {
      write_table(f.table(), (files.*f.file)());
    } catch (const FileError& failure) {
      // Once the first file is written the directory takes files: the note
      // would mislead after that.
      if (first_file_note.empty() || &f != &kBuiltInFiles.front()) throw;
      throw RunStopped(failure.what() + first_file_note, /*shown=*/false);
    }
  }
}

}  // namespace sc
