// Text tables: the built-in documents and sources, written line by line.
#ifndef SC_DRIVER_WRITE_TABLE_H_
#define SC_DRIVER_WRITE_TABLE_H_

#include <filesystem>
#include <string>

#include "content/text_table.h"

namespace sc {

// The bytes write_table writes: every entry before the sentinel, each
// followed by CR LF. A table without a sentinel ends at its last entry.
std::string render_table(const TextTable& table);

// Replaces the file with the table's lines. Throws FileError.
void write_table(const TextTable& table, const std::filesystem::path& file);

}  // namespace sc

#endif  // SC_DRIVER_WRITE_TABLE_H_
