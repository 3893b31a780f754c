// A class of 1,000 circuit files graded by one `logikon-cli grade` run in
// this process, beside 1,000 runs of the `logikon-cli solve` executable, one
// process per file (what a grading script does without the grade command).
// The files are a mix: correct, wrong on one row, unsolvable, with an extra
// output, from NAND gates only. Each benchmark times the whole class; the
// ratio of the two medians is the figure to hold at 50 or more.
//
// The executable is found beside this one in the build tree (src/cli), or
// at $LOGIKON_CLI.
// Left out: writing the files (made once, before the timing) and the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "files/kyk_file.h"
#include "support/circuit_sketch.h"

extern char** environ;

namespace {

using namespace logikon;
namespace fs = std::filesystem;

constexpr int CLASS_SIZE = 1000;

// X'Z + YZ' from NOT, AND and OR (loop: the OR fed by itself instead).
CIRCUIT_DATA two_level(bool loop, bool wrong) {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    const int and1 = s.gate(KIND_AND, s.gate(KIND_NOT, x), z);
    const int and2 = s.gate(wrong ? KIND_OR : KIND_AND, y, s.gate(KIND_NOT, z));
    const int or1 = s.gate(KIND_OR, and1, loop ? -1 : and2);
    if (loop) wire(s.c, or1, or1, 1);
    s.out_of(or1);
    return s.c;
}

CIRCUIT_DATA nand_only() {
    CircuitSketch s;
    s.add(KIND_W);
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    const int not_x = s.gate(KIND_NAND, x, x);
    const int not_z = s.gate(KIND_NAND, z, z);
    s.out_of(s.gate(KIND_NAND, s.gate(KIND_NAND, not_x, z), s.gate(KIND_NAND, y, not_z)));
    return s.c;
}

CIRCUIT_DATA with_extra_output() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    const int and1 = s.gate(KIND_AND, s.gate(KIND_NOT, x), z);
    const int and2 = s.gate(KIND_AND, y, s.gate(KIND_NOT, z));
    s.out_of(s.gate(KIND_OR, and1, and2));
    s.out_of(s.gate(KIND_XOR, x, y));
    return s.c;
}

// The class folder, written once for both benchmarks.
struct ClassFolder {
    fs::path dir;
    std::vector<std::string> files;
    std::string reference;

    ClassFolder() {
        std::string pattern = (fs::temp_directory_path() / "logikon-grade-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        fs::create_directory(dir / "class");
        const CIRCUIT_DATA kinds[] = {two_level(false, false), two_level(false, true), two_level(true, false),
                                      nand_only(), with_extra_output()};
        reference = (dir / "reference.KYK").string();
        write(reference, kinds[0]);
        for (int i = 0; i < CLASS_SIZE; ++i) {
            const std::string path = (dir / "class" / ("student" + std::to_string(1000 + i) + ".KYK")).string();
            write(path, kinds[i % 5]);
            files.push_back(path);
        }
    }
    // Plainly written: the saver's fsync per file would only slow the set-up.
    static void write(const std::string& path, const CIRCUIT_DATA& c) {
        const std::vector<uint8_t> bytes = encode_circuit(c);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~ClassFolder() { fs::remove_all(dir); }
};

ClassFolder& class_folder() {
    static ClassFolder folder;
    return folder;
}

std::string cli_binary() {
    if (const char* env = std::getenv("LOGIKON_CLI")) return env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "src" / "cli" / "logikon-cli").string();
}

void GradeThousandFilesInOneProcess(benchmark::State& state) {
    ClassFolder& folder = class_folder();
    const std::vector<std::string> args = {"grade", "--reference", folder.reference, "--csv",
                                           (folder.dir / "class").string()};
    for (auto _ : state) {
        std::ostringstream out, err;
        const int status = run_cli(args, out, err);
        if (status != 1 || !err.str().empty()) state.SkipWithError("the class did not grade as expected");
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["files"] = CLASS_SIZE;
}
BENCHMARK(GradeThousandFilesInOneProcess)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void SolveThousandFilesOneProcessEach(benchmark::State& state) {
    ClassFolder& folder = class_folder();
    const std::string binary = cli_binary();
    if (::access(binary.c_str(), X_OK) != 0) {
        state.SkipWithError(("logikon-cli not found: " + binary).c_str());
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        for (const std::string& file : folder.files) {
            std::vector<char*> argv = {const_cast<char*>(binary.c_str()), const_cast<char*>("solve"),
                                       const_cast<char*>(file.c_str()), nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
                state.SkipWithError("cannot start logikon-cli");
                break;
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["files"] = CLASS_SIZE;
}
BENCHMARK(SolveThousandFilesOneProcessEach)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
