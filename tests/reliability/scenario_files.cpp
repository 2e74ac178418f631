/*
 * Builds, once per test process, the reference file sets the reliability tests compare against, by
 * running the built program as a child. The sets are what `export` writes, what a one-shot run
 * leaves beside a linked copy of the program, and an older set compiled from slightly edited
 * sources with marked document texts. Each cached set is a function-local static filled by a
 * lambda on first call, so a failing child throws there and the next call tries again.
 * older_one_shot_outputs needs exported_built_in and one_shot_outputs and checks itself against
 * the latter; expect_old_or_new_set reads a directory and judges it against all three.
 */
#include "reliability/scenario_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const std::vector<std::string> kDocumentSuffixes = {"_40517_note.txt", "_40517_rallentamenti.txt",
                                                    "_40517_scheda_treno.txt"};

// Replaces only the first occurrence; a missing pattern throws, so a change in the exported
// fixture text cannot quietly leave the older sources equal to the new ones.
void replace_once(std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("fixture text not found: " + from);
  text.replace(at, from.size(), to);
}

// A nonzero status becomes an exception carrying the child's standard error, which fails the
// static initialisation or test that called it.
void expect_status(const ChildResult& run, int status, const std::string& what) {
  if (run.status != status) throw std::runtime_error(what + " failed: " + run.err);
}

}  // namespace

// Six names: the three compiled files of scenario "40517" on route kStem, then one document name
// per entry of kDocumentSuffixes.
std::vector<std::string> one_shot_output_names() {
  std::vector<std::string> names = compiled_names(kStem, "40517");
  for (const std::string& suffix : kDocumentSuffixes) names.push_back(kStem + suffix);
  return names;
}

// E.g. route "R" and scenario "S" give R_linea.dat, R_S.sim and R_S.dat; the first depends on the
// route alone.
std::vector<std::string> compiled_names(const std::string& route, const std::string& scenario) {
  return {route + "_linea.dat", route + "_" + scenario + ".sim", route + "_" + scenario + ".dat"};
}

FileSet read_files(const std::filesystem::path& dir) {
  FileSet files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    // The program itself is skipped so the link from place_program never counts as an output;
    // entries that are not regular files are kept under a marker text, so a stray directory still
    // shows up in comparisons.
    if (name == kProgramName) continue;
    files[name] = entry.is_regular_file() ? read_file(entry.path()) : "(not a regular file)";
  }
  return files;
}

void write_files(const std::filesystem::path& dir, const FileSet& files) {
  for (const auto& [name, bytes] : files) {
    // Binary mode keeps CR LF line ends byte for byte; an existing file of the same name is
    // truncated.
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
  }
}

std::vector<std::string> names_of(const FileSet& files) {
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  return names;
}

void place_program(const std::filesystem::path& dir) {
  std::error_code ec;
  // A hard link is tried first; when it fails, as across file systems, the copy_file overload
  // without an error code throws on its own failure.
  std::filesystem::create_hard_link(sc::program_path(), dir / kProgramName, ec);
  if (ec) std::filesystem::copy_file(sc::program_path(), dir / kProgramName);
}

const FileSet& exported_built_in() {
  static const FileSet files = [] {
    TempDir dir;
    // Exports into a fresh temporary directory, so the set holds exactly what export wrote there.
    expect_status(run_child(command({"export", dir.path().string()})), 0, "export");
    return read_files(dir.path());
  }();
  return files;
}

FileSet built_in_sources() {
  // at() throws std::out_of_range if export did not write either source.
  return {{kLineSource, exported_built_in().at(kLineSource)},
          {kTrainSource, exported_built_in().at(kTrainSource)}};
}

const FileSet& one_shot_outputs() {
  static const FileSet files = [] {
    TempDir dir;
    place_program(dir.path());
    // The linked program runs with no arguments; its outputs are then read from the directory
    // holding the link.
    expect_status(run_child(one_shot(dir.path() / kProgramName)), 0, "the one-shot run");
    return read_files(dir.path());
  }();
  return files;
}

FileSet older_sources() {
  FileSet sources;
  // Each edit changes one field of one record, and the compile below requires the edited sources
  // to still compile.
  std::string line = exported_built_in().at(kLineSource);
  replace_once(line, "curvad6,  2300,  300", "curvas6,  2300,  300");
  replace_once(line, "pendenza,  2100,   20", "pendenza,  2100,   21");
  std::string train = exported_built_in().at(kTrainSource);
  replace_once(train, "numero vetture,    13", "numero vetture,    12");
  sources[kLineSource] = line;
  sources[kTrainSource] = train;
  return sources;
}

const FileSet& older_one_shot_outputs() {
  static const FileSet files = [] {
    TempDir dir;
    write_files(dir.path(), older_sources());
    // Compiled output goes to its own directory so the edited sources are not read back as
    // outputs.
    TempDir out;
    expect_status(
        run_child(command({"compile", (dir.path() / kLineSource).string(),
                           (dir.path() / kTrainSource).string(), "--out", out.path().string()})),
        0, "compiling the older sources");
    FileSet older = read_files(out.path());
    // Compile does not write the documents here; each is the exported text with one CR LF line
    // appended, so it differs from the new one.
    for (const std::string& suffix : kDocumentSuffixes) {
      older[kStem + suffix] = exported_built_in().at(kStem + suffix) + "an older version\r\n";
    }
    // Every older file must differ from the one-shot output of the same name, and at() throws if
    // the one-shot run lacks that name; otherwise an old-or-new check could not tell the two
    // apart.
    for (const auto& [name, bytes] : older) {
      if (one_shot_outputs().at(name) == bytes) throw std::runtime_error("not older: " + name);
    }
    return older;
  }();
  return files;
}

FileSet compiled_part(const FileSet& outputs) {
  FileSet part;
  // at() throws when `outputs` lacks any of the three compiled names.
  for (const std::string& name : compiled_names(kStem, "40517")) part[name] = outputs.at(name);
  return part;
}

void expect_old_or_new_set(const std::filesystem::path& dir, const FileSet& older,
                           const std::string& context) {
  for (const auto& [name, bytes] : read_files(dir)) {
    // A file that was in `older` may be either version, but only whole; a mix or a partial write
    // matches neither.
    if (older.count(name)) {
      EXPECT_TRUE(bytes == older.at(name) || bytes == one_shot_outputs().at(name))
          << context << ": " << name << " is neither the earlier file nor the new one";
    } else if (name == kLineSource || name == kTrainSource) {
      EXPECT_EQ(bytes, exported_built_in().at(name)) << context << ": " << name;
    } else {
      // Anything else, such as a leftover temporary file, fails the check.
      ADD_FAILURE() << context << ": left " << name;
    }
  }
  // Second pass: a failed run must not have removed any file that was there before.
  for (const auto& entry : older) {
    EXPECT_TRUE(std::filesystem::exists(dir / entry.first)) << context << ": lost " << entry.first;
  }
}

}  // namespace sc
