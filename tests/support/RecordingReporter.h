/// @file A benchmark reporter that prints as usual and keeps each benchmark's real time, so a
/// program can print the ratio of two figures measured in the same run.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace stationtest {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
      {
        ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        for (const auto& counter : run.counters)
          counters[run.run_name.function_name + "/" + counter.first] = counter.second.value;
      }
    ConsoleReporter::ReportRuns(runs);
  }
  /// Real time of the last iteration run, by benchmark name, in the benchmark's unit.
  std::map<std::string, double> ms;
  /// The counters of the last iteration run, by "benchmark name/counter name".
  std::map<std::string, double> counters;
};

}  // namespace stationtest
