// Faults of the commands found by a teacher over a class: an output with
// nothing wired in, long legal chains, pictures that cannot be allocated,
// and the small inconsistencies between commands.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "circuit/solver.h"
#include "cli_fixture.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// X and OUT1, nothing wired into OUT1.
CIRCUIT_DATA unwired_output() {
    CIRCUIT_DATA c;
    place(c, KIND_X, 0, 0, 0);
    place(c, KIND_OUT, 1, 0, 0);
    return c;
}

class CommandFaults : public CliFolderTest {};

// solve keeps its lines and exits 1 with the problem, as table and grade
// refuse such a circuit; render --values says the same.
TEST_F(CommandFaults, AnOutputWithNothingWiredInIsAProblemInSolveAndRender) {
    const std::string file = save_in_folder("unwired.KYK", unwired_output());
    const CliResult solved = run_captured({"solve", file});
    EXPECT_EQ(solved.status, 1);
    EXPECT_EQ(solved.out, "OUT1   -> \n");
    EXPECT_EQ(solved.err, std::string(MSG_PROBLEM_AT) + "OUT1\n");

    const std::string png = (dir / "unwired.png").string();
    const CliResult rendered = run_captured({"render", "--values", file, png});
    EXPECT_EQ(rendered.status, 1);
    EXPECT_EQ(rendered.err, std::string(MSG_PROBLEM_AT) + "OUT1\n");
    EXPECT_TRUE(fs::exists(png)) << "drawn all the same";
    // Without --values nothing is solved and nothing is said.
    EXPECT_EQ(run_captured({"render", file, png}).status, 0);
}

// A legal chain of 14 XORs: its last expressions pass the solver's cap. Its
// values and its table are sound, so render --values and report work, and
// the report says which expressions are too long.
TEST_F(CommandFaults, ALongLegalChainIsDrawnWithItsValuesAndReported) {
    const std::string file = save_in_folder("chain.KYK", doubling_row(14, true));
    ASSERT_EQ(run_captured({"table", file}).status, 0);
    const std::string png = (dir / "chain.png").string();
    const CliResult rendered = run_captured({"render", "--values", file, png});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "");

    const std::string pdf = (dir / "chain.pdf").string();
    const CliResult reported = run_captured({"report", file, pdf});
    ASSERT_EQ(reported.status, 0) << reported.err;
    const fs::path text = dir / "chain.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text.string() + "'").c_str()), 0);
    const std::string words = slurp(text);
    EXPECT_NE(words.find("XOR1"), std::string::npos);
    EXPECT_NE(words.find("ΠΟΛΥ ΜΕΓΑΛΗ"), std::string::npos) << "the report says which are too long";
}

TEST_F(CommandFaults, ExerciseChecksEveryOptionBeforeItDrawsASeedAndTakesDoubleDash) {
    const CliResult bad = run_captured({"exercise", "--vars", "3", "--count", "0"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.find("logikon-cli exercise: seed "), std::string::npos) << bad.err;
    EXPECT_EQ(run_captured({"exercise", "--vars", "3", "--seed", "1", "--"}).status, 0);
    const CliResult extra = run_captured({"exercise", "--vars", "3", "--", "file"});
    EXPECT_EQ(extra.status, 2);
    EXPECT_NE(extra.err.find("unexpected argument 'file'"), std::string::npos) << extra.err;
}

TEST_F(CommandFaults, SimplifyReadsAsTheOtherCommandsDo) {
    // "-" is no file before "--", as in solve.
    EXPECT_EQ(run_captured({"simplify", "-"}).status, 2);
    EXPECT_NE(run_captured({"simplify", "-"}).err.find("unknown option '-'"), std::string::npos);
    // Lower-case variables, as --vars takes them.
    const CliResult lower = run_captured({"simplify", "--expr", "x+y"});
    EXPECT_EQ(lower.status, 0) << lower.err;
    EXPECT_EQ(lower.out, run_captured({"simplify", "--expr", "X+Y"}).out);
    // A byte that is not UTF-8 is named, never echoed raw.
    const CliResult raw = run_captured({"simplify", "--expr", std::string("X+\xFF")});
    EXPECT_EQ(raw.status, 2);
    EXPECT_NE(raw.err.find("\\xFF"), std::string::npos) << raw.err;
    EXPECT_EQ(raw.err.find('\xFF'), std::string::npos);
}

// Under an address-space limit (as autograders set) a picture too large to
// allocate is a message and exit 1, not a crash. The sanitizers reserve
// more address space than the limit leaves, so they skip it.
TEST_F(CommandFaults, APictureThatCannotBeAllocatedIsAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
#else
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
#endif
#endif
    if (cli_binary().empty()) GTEST_SKIP() << "no logikon-cli";
    const std::string file = save_in_folder("typical.KYK", typical_circuit());
    const std::string png = (dir / "huge.png").string();
    const fs::path err = dir / "err.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 1000000ull * 1024;
        ::setrlimit(RLIMIT_AS, &limit);
        const std::string command =
            cli_binary() + " render --size 16384x16384 '" + file + "' '" + png + "' 2>'" + err.string() + "'";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the command died of a signal";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(slurp(err).find("logikon-cli render: " + png + ": "), std::string::npos) << slurp(err);
    EXPECT_FALSE(fs::exists(png));
#endif
}

}  // namespace
}  // namespace logikon
