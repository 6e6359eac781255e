#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the runs as usual and keeps each benchmark's mean wall-clock and thread
// processor seconds per iteration (over all its repetitions), for the ratios a benchmark prints at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // Over all repetitions of the benchmark.
                Totals &total = totals[run.run_name.function_name];
                total.real += run.real_accumulated_time;
                total.cpu += run.cpu_accumulated_time;
                total.iterations += double(run.iterations);
                seconds[run.run_name.function_name] = total.real / total.iterations;
                cpuSeconds[run.run_name.function_name] = total.cpu / total.iterations;
            }
        }
    }
    // A benchmark's mean seconds per iteration, wall clock or its thread's; 0 when it did not run.
    double mean(const std::string &name) const { return valueOf(seconds, name); }
    double cpu(const std::string &name) const { return valueOf(cpuSeconds, name); }

    std::map<std::string, double> seconds;
    // The benchmark thread's own processor time (the GUI thread in the client's benchmarks).
    std::map<std::string, double> cpuSeconds;

private:
    struct Totals
    {
        double real = 0;
        double cpu = 0;
        double iterations = 0;
    };
    std::map<std::string, Totals> totals;

    static double valueOf(const std::map<std::string, double> &values, const std::string &name)
    {
        const auto found = values.find(name);
        return found == values.end() ? 0.0 : found->second;
    }
};
