// The benchmarks' common settings, processor pinning and report.
#include "runner.h"

#include <sched.h>

#include <cstdio>
#include <string>

namespace bench {

void keepToOneProcessor()
{
    // If the mask cannot be read, the process stays on the processors it had.
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    // Walks down from the top, so with 0 to 3 allowed it takes 3. Child processes inherit the mask
    // through fork and exec.
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            ::sched_setaffinity(0, sizeof one, &one);
            return;
        }
    }
}

void initialize(int& argc, char**& argv)
{
    keepToOneProcessor();
    // Static because argv points into this storage after the function returns.
    static std::vector<char*> args;
    // Writable arrays, since argv holds char* and not const char*.
    static char defaults[][64] = {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                  "--benchmark_display_aggregates_only=true", "--benchmark_min_time=0.05"};
    args.assign(argv, argv + 1);
    for (char* d : defaults)
        args.push_back(d);
    args.insert(args.end(), argv + 1, argv + argc);  // given flags come later and win
    // argv ends with a null pointer that argc does not count.
    args.push_back(nullptr);
    argc = int(args.size() - 1);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    // A run that failed stores nothing, so time() answers 0 for it unless another run of that name
    // succeeded.
    for (const auto& run : runs) {
        if (run.error_occurred)
            continue;
        const std::string& name = run.run_name.function_name;
        // With repetitions both kinds of run can arrive: the median goes to one map, and each
        // single run overwrites the one before it in the other.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            medians_.insert_or_assign(name, run.GetAdjustedRealTime());
        else if (run.run_type == Run::RT_Iteration)
            single_.insert_or_assign(name, run.GetAdjustedRealTime());
    }
}

double RatioReporter::time(const std::string& name) const
{
    // The median wins over a single run whenever both are there.
    if (auto it = medians_.find(name); it != medians_.end())
        return it->second;
    auto it = single_.find(name);
    return it == single_.end() ? 0 : it->second;
}

void Job::report() const
{
    std::printf("%-12s ours %10.3f %s   %-36s %10.3f %s   ", job.c_str(), ours, unit, floor.c_str(), bare, unit);
    // measured() guards the division by bare. The goal is compared with the unrounded ratio, so
    // 1.504 against 1.50 prints as 1.50 and MISSED.
    if (measured())
        std::printf("ratio %5.2f   goal <= %.2f: %s\n", ratio(), goal, ratio() <= goal ? "met" : "MISSED");
    else
        std::printf("ratio     -   goal <= %.2f: no figure\n", goal);
}

void Job::summary() const
{
    if (measured())
        std::printf("%s / %s: %.2f (goal: at most %.2f)\n", job.c_str(), floor.c_str(), ratio(), goal);
    else
        std::printf("%s / %s: no figure (goal: at most %.2f)\n", job.c_str(), floor.c_str(), goal);
}

int reportJobs(std::initializer_list<const Job*> jobs)
{
    // One job without a figure makes the exit status 1, yet the rest are still reported. A missed
    // goal leaves the status at 0.
    bool measured = true;
    for (const Job* job : jobs) {
        job->report();
        measured = measured && job->measured();
    }
    // A second pass, so that the summary lines stand together after all the reports.
    for (const Job* job : jobs)
        job->summary();
    return measured ? 0 : 1;
}

}  // namespace bench
