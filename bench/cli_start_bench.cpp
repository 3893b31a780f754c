// One `logikon-cli solve FILE` as a script runs it, a fresh process each
// time, beside the smallest C++ program that reads the same file and exits.
// Each iteration starts both, one after the other, so that the ratio is
// measured pairwise on the same machine load; the iteration's time is the
// solve's, the counters give both medians and their ratio (the goal: at
// most 3). The circuit is the largest the editor can build.
//
// LOGIKON_CLI=path measures another logikon-cli executable.
// Left out: the shell's own start, and the disk (the file is in the page
// cache after the first run).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

extern char** environ;

namespace {

using namespace logikon;
using Clock = std::chrono::steady_clock;

// Runs the program to its end, its output to /dev/null; the wall time in
// seconds, or a negative figure when it did not exit with 0.
double run_once(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CliSolveBesideMinimalProgram(benchmark::State& run) {
    const char* env = std::getenv("LOGIKON_CLI");
    const std::string cli = env != nullptr ? env : LOGIKON_CLI_PATH;
    const std::string file = (std::filesystem::temp_directory_path() / "logikon_bench_cli_start.KYK").string();
    RecordingSink sink;
    if (!save_circuit(file, worst_case_circuit(), sink)) run.SkipWithError("cannot write the circuit file");
    const std::vector<std::string> solve = {cli, "solve", file};
    const std::vector<std::string> minimal = {READ_FILE_PROGRAM, file};
    std::vector<double> solve_times, minimal_times;
    for (auto _ : run) {
        const double floor = run_once(minimal);
        const double solved = run_once(solve);
        if (floor < 0 || solved < 0) {
            run.SkipWithError("a program failed");
            break;
        }
        minimal_times.push_back(floor);
        solve_times.push_back(solved);
        run.SetIterationTime(solved);
    }
    std::filesystem::remove(file);
    const double m_solve = median(solve_times), m_minimal = median(minimal_times);
    run.counters["solve_ms"] = m_solve * 1e3;
    run.counters["minimal_ms"] = m_minimal * 1e3;
    run.counters["ratio"] = m_minimal > 0 ? m_solve / m_minimal : 0;
}
BENCHMARK(BM_CliSolveBesideMinimalProgram)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
