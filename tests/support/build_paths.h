// Where a test finds the program it runs, the project's own files and the
// fault shim. The build hands these paths to build_paths.cpp alone, so no
// other test object changes with the directory the tree was checked out in,
// and a compiler cache serves a fresh clone.
#ifndef SC_TESTS_SUPPORT_BUILD_PATHS_H_
#define SC_TESTS_SUPPORT_BUILD_PATHS_H_

namespace sc {

// The scenario-compiler the build made.
const char* program_path();
// The source tree: examples/, docs/, the corpora under tests/.
const char* source_dir();
// The preloaded library that makes file operations fail (the reliability
// tests only).
const char* fault_shim_path();

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_BUILD_PATHS_H_
