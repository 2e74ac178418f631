#include "bench_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "paired_ratio.h"

namespace sc {
namespace {

constexpr double kWriteRatioTarget = 2.0;
constexpr double kMemoryRatioTarget = 2.5;
constexpr int64_t kLengths[] = {100000, 300000, 1000000};

std::string case_name(const benchmark::BenchmarkReporter::Run& run) {
  std::string name = run.run_name.function_name;
  if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
  return name;
}

double to_ms(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string fmt(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

const char* verdict(double ratio, double target) { return ratio < target ? "met" : "MISSED"; }

void print_write_ratio(std::ostream& out, const CollectingReporter& r, const std::string& label,
                       const std::string& compile, const std::string& write,
                       const std::string& to_files) {
  auto c = r.median_ms(compile);
  auto w = r.median_ms(write);
  auto bytes = r.output_bytes(write);
  if (!c || !w || !bytes) {
    out << label << ": not measured (the case did not run)\n";
    return;
  }
  out << label
      << fmt(": compile in memory %.2f ms; plain write of its %.0f output bytes %.2f ms;"
             " ratio %.2f",
             *c, *bytes, *w, *c / *w);
  if (auto f = r.median_ms(to_files)) {
    out << fmt("; compile and write through the program's writer %.2f ms = %.2f x the plain write",
               *f, *f / *w);
  }
  out << '\n';
}

void print_slope(std::ostream& out, const CollectingReporter& r) {
  std::vector<double> x, y;
  for (int64_t length : kLengths) {
    if (auto t = r.median_ms("BM_CompileGenerated/" + std::to_string(length))) {
      x.push_back(static_cast<double>(length));
      y.push_back(*t);
    }
  }
  if (x.size() < 2) {
    out << "slope: not measured\n";
    return;
  }
  double mx = 0, my = 0;
  for (size_t i = 0; i < x.size(); ++i) mx += x[i] / x.size(), my += y[i] / y.size();
  double sxy = 0, sxx = 0;
  for (size_t i = 0; i < x.size(); ++i)
    sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx);
  double slope = sxy / sxx;  // ms per metre
  double intercept = my - slope * mx;
  double worst = 0;
  out << "cost per metre:";
  for (size_t i = 0; i < x.size(); ++i) {
    out << fmt(" %.0f km %.2f ns;", x[i] / 1000, y[i] / x[i] * 1e6);
    worst = std::max(worst, std::abs(y[i] - (intercept + slope * x[i])) / y[i]);
  }
  out << fmt(
      " least-squares slope %.2f ns per metre (%.2f ms per 100 km), intercept %.2f ms,"
      " largest deviation from the line %.1f%%\n",
      slope * 1e6, slope * 1e5, intercept, worst * 100);
}

void print_memory(std::ostream& out, const PeakMemory& peak) {
  if (!peak.ok) {
    out << "peak memory: not measured (" << peak.failure << ")\n";
    return;
  }
  double ratio = static_cast<double>(peak.max_rss_bytes) / static_cast<double>(peak.output_bytes);
  out << fmt("peak memory of the 1000 km compile (own process, max RSS): %.1f MB for %.1f MB of"
             " output files: ratio %.2f",
             peak.max_rss_bytes / 1e6, peak.output_bytes / 1e6, ratio)
      << " (target < 2.5: " << verdict(ratio, kMemoryRatioTarget) << ")\n";
}

}  // namespace

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    std::string name = case_name(run);
    // The spread aggregates (stddev, cv) carry spreads, not values.
    bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    auto bytes = run.counters.find("output_bytes");
    if (bytes != run.counters.end()) bytes_[name] = bytes->second.value;
    if (median) {
      medians_ms_[name] = to_ms(run);
    } else {
      times_ms_[name].push_back(to_ms(run));
    }
  }
}

std::optional<double> CollectingReporter::median_ms(const std::string& name) const {
  if (auto m = medians_ms_.find(name); m != medians_ms_.end()) return m->second;
  if (auto t = times_ms_.find(name); t != times_ms_.end()) return median(t->second);
  return std::nullopt;
}

std::optional<double> CollectingReporter::output_bytes(const std::string& name) const {
  if (auto b = bytes_.find(name); b != bytes_.end()) return b->second;
  return std::nullopt;
}

void print_summary(std::ostream& out, const CollectingReporter& r, const PairedRatio& paired,
                   const PeakMemory& peak) {
  out << "\n--- figures of this run (medians) ---\n";
  print_write_ratio(out, r, "built-in route", "BM_CompileBuiltIn", "BM_WriteBuiltInOutput",
                    "BM_CompileBuiltInToFiles");
  for (int64_t length : kLengths) {
    std::string arg = "/" + std::to_string(length);
    print_write_ratio(out, r, std::to_string(length / 1000) + " km", "BM_CompileGenerated" + arg,
                      "BM_WriteGeneratedOutput" + arg, "BM_CompileGeneratedToFiles" + arg);
  }
  auto c = r.median_ms("BM_CompileGenerated/1000000");
  auto w = r.median_ms("BM_WriteGeneratedOutput/1000000");
  if (c && w) {
    out << fmt("1000 km compile / writing its output bytes, each in its own loop: %.2f", *c / *w)
        << " (target < 2: " << verdict(*c / *w, kWriteRatioTarget) << ")\n";
  }
  out << fmt("1000 km compile / writing its output bytes, side by side (%.0f rounds alternating"
             " the two): compile %.2f ms, write %.2f ms, ratio %.2f",
             paired.rounds, paired.compile_ms, paired.write_ms, paired.ratio)
      << " (target < 2: " << verdict(paired.ratio, kWriteRatioTarget) << ")\n";
  print_slope(out, r);
  print_memory(out, peak);
}

}  // namespace sc
