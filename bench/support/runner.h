// Running the benchmarks and reporting their figures: every program here
// keeps to one processor and takes the same Google Benchmark settings, and
// reports each job as our median beside the floor's and their ratio against
// the goal.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Keeps this process, and every process it starts, on one processor: the
// processors of a machine need not be alike (one may take the interrupts,
// or be shared with others by a virtual machine's host), and a side that
// happened to run on the slower one more often would look slower. The
// highest-numbered one allowed is taken, which is the least likely to take
// the interrupts.
void keepToOneProcessor();

// Google Benchmark with the settings every program here uses unless its
// command line says otherwise: repetitions run interleaved in random order,
// so that load from elsewhere on the machine falls on both sides alike, and
// only the aggregates printed.
void initialize(int& argc, char**& argv);

// Prints as usual and keeps each benchmark's real time per iteration, in the
// benchmark's unit: the median when repetitions are asked for, else the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // 0 for a benchmark that did not run.
    double time(const std::string& name) const;

private:
    std::map<std::string, double> single_;
    std::map<std::string, double> medians_;
};

// One job's figures. report() prints our median, the floor's and the ratio
// with the goal; summary() prints the line `make bench` gathers at the end:
// "<job> / <floor>: <ratio> (goal: at most <goal>)". A median of 0 is a
// benchmark that did not run (filtered out, or failed): the job then has no
// figure, never a ratio of 0 that would meet any goal.
struct Job {
    std::string job;
    std::string floor;
    double ours = 0;
    double bare = 0;
    double goal = 0;
    const char* unit = "ms";

    bool measured() const { return ours > 0 && bare > 0; }
    double ratio() const { return ours / bare; }
    void report() const;
    void summary() const;
};

// Reports the jobs, then their summary lines; the program's exit status:
// 1 when a job has no figure.
int reportJobs(std::initializer_list<const Job*> jobs);

}  // namespace bench
