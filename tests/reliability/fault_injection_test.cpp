// Every file operation of a whole run fails in turn, with each of three
// errors, starting from a directory that holds an earlier run's outputs. Each
// time the run must stop with status 1 and a message that names the file and
// the reason, leave every output either as it was or complete and new, leave
// no temporary file, and never touch an author's source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

#include "reliability/scenario_files.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const int kErrors[] = {EIO, ENOSPC, EACCES};
#ifdef SC_SANITIZED
// A sanitized run takes ten times as long: every operation still fails, with
// the three errors taken in rotation.
constexpr bool kEveryErrorForEachOperation = false;
#else
constexpr bool kEveryErrorForEachOperation = true;
#endif

struct Op {
  std::string kind;
  std::filesystem::path file;
};

// One way of running the compiler, set up afresh for every run.
struct RunUnderTest {
  std::string name;
  // Fills `root` and returns how to run there; `watched` gets the
  // directories whose files count.
  std::function<ChildSpec(const std::filesystem::path& root, std::string& watched)> prepare;
  // Checks what the run left in `root`.
  std::function<void(const std::filesystem::path& root, const std::string& context)> check;
};

// The operations the shim counted, their files relative to `root`.
std::vector<Op> read_report(const std::filesystem::path& report,
                            const std::filesystem::path& root) {
  std::vector<Op> ops;
  std::istringstream lines(read_file(report));
  std::string line;
  while (std::getline(lines, line)) {
    size_t first = line.find(' ');
    size_t second = line.find(' ', first + 1);
    std::filesystem::path file = line.substr(second + 1);
    ops.push_back({line.substr(first + 1, second - first - 1), file.lexically_relative(root)});
  }
  return ops;
}

// Runs once, failing operation `fail_at` (0: none) with `error`.
ChildResult run_with_fault(const RunUnderTest& run, const std::filesystem::path& root, long fail_at,
                           int error, std::vector<Op>* ops = nullptr) {
  std::string watched;
  ChildSpec spec = run.prepare(root, watched);
  TempDir scratch;
  std::filesystem::path report = scratch.path() / "ops";
  spec.env["LD_PRELOAD"] = sc::fault_shim_path();
  spec.env["SC_FAULT_DIRS"] = watched;
  spec.env["SC_FAULT_AT"] = std::to_string(fail_at);
  spec.env["SC_FAULT_ERRNO"] = std::to_string(error);
  spec.env["SC_FAULT_REPORT"] = report.string();
  // The sanitizer runtime wants to come first; the shim goes before it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  spec.env["ASAN_OPTIONS"] =
      std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0";
  ChildResult result = run_child(spec);
  if (ops != nullptr) *ops = read_report(report, root);
  return result;
}

// The file a message must name: a temporary file stands for its final name.
std::string named_file(const std::filesystem::path& file) {
  if (file.filename() == ".") return file.parent_path().string();
  std::string name = file.filename().string();
  size_t temp = name.rfind(".tmp");
  if (name.starts_with(".") && temp != std::string::npos) {
    return (file.parent_path() / name.substr(1, temp - 1)).string();
  }
  return file.string();
}

bool names_file_and_reason(const std::string& err, const std::string& file, int error) {
  std::istringstream lines(err);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("\"" + file + "\"") != std::string::npos &&
        line.find(std::strerror(error)) != std::string::npos) {
      return true;
    }
  }
  return false;
}

std::string summary(const std::vector<Op>& ops) {
  std::map<std::string, int> kinds;
  for (const Op& op : ops) ++kinds[op.kind];
  std::string text;
  for (const auto& [kind, n] : kinds)
    text += (text.empty() ? "" : ", ") + kind + " " + std::to_string(n);
  return text;
}

void fail_every_operation(const RunUnderTest& run) {
  std::vector<Op> ops;
  {
    TempDir root;
    ChildResult clean = run_with_fault(run, root.path(), 0, EIO, &ops);
    ASSERT_EQ(clean.status, 0) << clean.err;
    run.check(root.path(), "the run without a failure");
  }
  ASSERT_GT(ops.size(), 10u);
  size_t runs = 0;
  for (size_t n = 1; n <= ops.size(); ++n) {
    for (size_t e = 0; e < std::size(kErrors); ++e) {
      if (!kEveryErrorForEachOperation && e != (n - 1) % std::size(kErrors)) continue;
      int error = kErrors[e];
      ++runs;
      const Op& op = ops[n - 1];
      std::string context = run.name + ", operation " + std::to_string(n) + " (" + op.kind + " " +
                            op.file.string() + ") failing with " + std::strerror(error);
      TempDir root;
      ChildResult r = run_with_fault(run, root.path(), static_cast<long>(n), error);
      EXPECT_FALSE(r.timed_out) << context;
      EXPECT_EQ(r.status, 1) << context << "\n" << r.err;
      EXPECT_TRUE(names_file_and_reason(r.err, named_file(root.path() / op.file), error))
          << context << "\n"
          << r.err;
      run.check(root.path(), context);
      if (::testing::Test::HasFailure()) return;
    }
  }
  std::printf(
      "%s: covered %zu file operations (%s), each failed in turn with %s: %zu failing "
      "runs\n",
      run.name.c_str(), ops.size(), summary(ops).c_str(),
      kEveryErrorForEachOperation ? "EIO, ENOSPC and EACCES"
                                  : "one of EIO, ENOSPC and EACCES in rotation",
      runs);
}

RunUnderTest one_shot_run() {
  return {"one-shot run",
          [](const std::filesystem::path& root, std::string& watched) {
            place_program(root);
            write_files(root, older_one_shot_outputs());
            watched = root.string();
            return one_shot(root / kProgramName);
          },
          [](const std::filesystem::path& root, const std::string& context) {
            // A run that stops leaves the sources it wrote, whole.
            expect_old_or_new_set(root, older_one_shot_outputs(), context);
          }};
}

RunUnderTest compile_run() {
  return {"compile",
          [](const std::filesystem::path& root, std::string& watched) {
            std::filesystem::create_directory(root / "src");
            std::filesystem::create_directory(root / "out");
            write_files(root / "src", built_in_sources());
            write_files(root / "out", compiled_part(older_one_shot_outputs()));
            watched = (root / "src").string() + ":" + (root / "out").string();
            return command({"compile", (root / "src" / kLineSource).string(),
                            (root / "src" / kTrainSource).string(), "--out",
                            (root / "out").string()});
          },
          [](const std::filesystem::path& root, const std::string& context) {
            FileSet out = read_files(root / "out");
            std::vector<std::string> names = compiled_names(kStem, "40517");
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names_of(out), names) << context;
            expect_old_or_new_set(root / "out", compiled_part(older_one_shot_outputs()), context);
            FileSet src = read_files(root / "src");
            EXPECT_EQ(src, built_in_sources()) << context << ": an author's source changed";
          }};
}

TEST(FailureInjection, EveryOperationOfTheOneShotRunFailsInTurn) {
  fail_every_operation(one_shot_run());
}

TEST(FailureInjection, EveryOperationOfCompileFailsInTurn) { fail_every_operation(compile_run()); }

}  // namespace
}  // namespace sc
