// Shared pieces of the benchmarks: the bare file read that loaders are held
// against, and a reporter that keeps each benchmark's time so a program can
// print ratios after the usual table.
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// The least loading a file can do: open, size, one read into memory left
// uninitialised, close.
inline void readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("cannot read " + path);
    }
    const auto size = std::size_t(info.st_size);
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const ssize_t got = ::read(fd, bytes.get(), size);
    ::close(fd);
    if (got != ssize_t(size))
        throw std::runtime_error("short read of " + path);
    benchmark::DoNotOptimize(bytes.get());
}

// Prints as usual and keeps each benchmark's time per iteration, in the
// benchmark's unit: the median when repetitions are asked for, else the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_.insert_or_assign(name, run.GetAdjustedRealTime());
            else if (run.run_type == Run::RT_Iteration)
                single_.insert_or_assign(name, run.GetAdjustedRealTime());
        }
    }

    // 0 for a benchmark that did not run.
    double time(const std::string& name) const
    {
        if (auto it = medians_.find(name); it != medians_.end())
            return it->second;
        auto it = single_.find(name);
        return it == single_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> single_;
    std::map<std::string, double> medians_;
};

}  // namespace bench
