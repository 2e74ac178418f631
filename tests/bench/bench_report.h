// The benchmark figures gathered in one run, and the ratios the targets are
// stated in.
#ifndef SC_TESTS_BENCH_BENCH_REPORT_H_
#define SC_TESTS_BENCH_BENCH_REPORT_H_

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sc {

// Shows the usual console table and keeps every case's times.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the table usually ends up in a file.
  CollectingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;

  // Median real time of a case, e.g. "BM_CompileGenerated/1000000", in ms.
  std::optional<double> median_ms(const std::string& name) const;
  // The case's output_bytes counter.
  std::optional<double> output_bytes(const std::string& name) const;

 private:
  std::map<std::string, std::vector<double>> times_ms_;
  std::map<std::string, double> medians_ms_;
  std::map<std::string, double> bytes_;
};

// The compile of a generated route in a process of its own.
struct PeakMemory {
  bool ok = false;
  std::string failure;
  int64_t max_rss_bytes = 0;
  int64_t output_bytes = 0;
};

struct PairedRatio;

void print_summary(std::ostream& out, const CollectingReporter& results, const PairedRatio& paired,
                   const PeakMemory& peak);

}  // namespace sc

#endif  // SC_TESTS_BENCH_BENCH_REPORT_H_
