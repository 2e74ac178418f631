// Text tables: the built-in documents and sources, written line by line.
#ifndef SC_DRIVER_SCRIVI_TABELLA_H_
#define SC_DRIVER_SCRIVI_TABELLA_H_

#include <array>
#include <filesystem>
#include <span>
#include <string>

namespace sc {

// The entry after the last content line; never written.
inline constexpr const char* kTableSentinel = "riferimento fine del file";
inline constexpr size_t kTableEntries = 1001;

// Up to 1000 content lines and the sentinel; entries are Windows-1252 bytes.
using TextTable = std::array<std::string, kTableEntries>;

// The bytes scrivi_tabella writes: every entry before the sentinel, each
// followed by CR LF. A table without a sentinel ends at its last entry.
std::string render_table(const TextTable& table);

// Replaces the file with the table's lines. Throws FileError.
void scrivi_tabella(const TextTable& table, const std::filesystem::path& file);

// The same for a table's content lines given as literals, none of them the
// sentinel: the bytes of the table they make, without making it (the
// built-in tables, written on every run).
std::string render_lines(std::span<const char* const> lines);
void write_table_lines(std::span<const char* const> lines, const std::filesystem::path& file);

}  // namespace sc

#endif  // SC_DRIVER_SCRIVI_TABELLA_H_
