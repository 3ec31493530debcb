// Reads the JSON reports of the benchmark binaries (--benchmark_out) and prints one table: every benchmark
// with its wall and CPU time per iteration, its counters, its target where it has one (bench/support/target.h)
// and the ratio of the CPU time to that target. Exit status 1 when a report is missing or a run failed.
//   airside_bench_summary REPORT.json...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Seconds per unit of Google Benchmark's time units.
std::optional<double> UnitSeconds(const std::string& unit) {
  if (unit == "ns") return 1e-9;
  if (unit == "us") return 1e-6;
  if (unit == "ms") return 1e-3;
  if (unit == "s") return 1.0;
  return std::nullopt;
}

std::string Figure(double value, const std::string& unit) {
  char buf[48];
  std::snprintf(buf, sizeof buf, value < 10 ? "%.3g %s" : "%.0f %s", value, unit.c_str());
  return buf;
}

std::string Counters(const json& run) {
  static const std::vector<std::string> kNotCounters = {
      "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
      "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
      "error_occurred", "error_message", "aggregate_name", "aggregate_unit"};
  std::string out;
  for (auto it = run.begin(); it != run.end(); ++it) {
    if (std::find(kNotCounters.begin(), kNotCounters.end(), it.key()) != kNotCounters.end()) continue;
    if (!it->is_number()) continue;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s=%.3g", out.empty() ? "" : " ", it.key().c_str(), it->get<double>());
    out += buf;
  }
  return out;
}

struct Row {
  std::string name, wall, cpu, target, ratio, counters;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Row> rows;
  bool failed = false;
  const std::regex targetLabel(R"(target ([0-9.]+) *(ns|us|ms|s)\b( wall)?)");
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    json report = in ? json::parse(in, nullptr, false) : json();
    if (!report.is_object() || !report.contains("benchmarks")) {
      rows.push_back({argv[i], "-", "-", "-", "-", "no report (the binary failed; see its log)"});
      failed = true;
      continue;
    }
    for (const json& run : report["benchmarks"]) {
      Row r;
      r.name = run.value("name", "?");
      if (run.value("error_occurred", false)) {
        r.wall = r.cpu = r.target = r.ratio = "-";
        r.counters = "skipped: " + run.value("error_message", std::string());
        rows.push_back(r);
        continue;
      }
      std::string unit = run.value("time_unit", "ns");
      double cpu = run.value("cpu_time", 0.0);
      r.wall = Figure(run.value("real_time", 0.0), unit);
      r.cpu = Figure(cpu, unit);
      r.target = r.ratio = "-";
      std::smatch m;
      std::string label = run.value("label", std::string());
      if (std::regex_search(label, m, targetLabel)) {
        double target = std::stod(m[1].str());
        // A wall target (work on other threads counts) is compared with the wall time.
        const double measured = m[3].matched ? run.value("real_time", 0.0) : cpu;
        std::optional<double> targetUnit = UnitSeconds(m[2].str()), runUnit = UnitSeconds(unit);
        r.target = m[1].str() + " " + m[2].str() + (m[3].matched ? " wall" : "");
        if (targetUnit && runUnit && target > 0) {
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.2f", measured * *runUnit / (target * *targetUnit));
          r.ratio = buf;
        }
      }
      r.counters = Counters(run);
      rows.push_back(r);
    }
  }
  // The ratio is of the CPU time, or of the wall time for a wall target.
  Row header{"benchmark", "wall", "CPU", "target", "ratio", "counters"};
  size_t w[5] = {0, 0, 0, 0, 0};
  auto widen = [&](const Row& r) {
    const std::string* cells[5] = {&r.name, &r.wall, &r.cpu, &r.target, &r.ratio};
    for (int c = 0; c < 5; ++c) w[c] = std::max(w[c], cells[c]->size());
  };
  widen(header);
  for (const Row& r : rows) widen(r);
  auto print = [&](const Row& r) {
    std::printf("%-*s  %*s  %*s  %*s  %*s  %s\n", int(w[0]), r.name.c_str(), int(w[1]), r.wall.c_str(), int(w[2]),
                r.cpu.c_str(), int(w[3]), r.target.c_str(), int(w[4]), r.ratio.c_str(), r.counters.c_str());
  };
  print(header);
  for (const Row& r : rows) print(r);
  return failed ? 1 : 0;
}
