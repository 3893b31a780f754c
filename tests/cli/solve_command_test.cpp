// logikon-cli solve end to end, on circuit files the tests write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "cli/commands.h"
#include "cli_fixture.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// Runs the solve command on circuit files saved in the fixture's folder and compares exit status,
// standard output and standard error with the expected text. All tests but the last pass their
// arguments to run, which hands back the captured result; the last starts the built executable
// through a shell. Status 0 goes with a solved circuit, 1 with a circuit that was read but has a
// problem, and 2 with an unreadable file or a wrong command line.
class SolveCommand : public CliFolderTest {
protected:
    std::string write_circuit(const std::string& name, const CIRCUIT_DATA& c) { return save_in_folder(name, c); }
    std::string write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        return bytes_in_folder(name, bytes);
    }
    static CliResult run(const std::vector<std::string>& args) { return run_captured(args); }
};

// Row 0 of link_in belongs to AND1 and -1 marks an input with no source. AND1 then has no
// expression, nor does OUT1 behind it, yet the expected message names AND1 alone.
CIRCUIT_DATA with_unwired_input() {
    CIRCUIT_DATA c = typical_circuit();
    c.link_in[0][1] = -1;  // AND1 loses Y
    return c;
}

const std::string LOOP_LINE = "the elements on the loop or waiting on an unwired gate: ";

// An entry of link_in is the index of the source element, so 0 here is AND1's own index and not an
// empty input. That makes the shortest possible loop, a single gate.
CIRCUIT_DATA with_feedback() {
    CIRCUIT_DATA c = typical_circuit();
    c.link_in[0][1] = 0;  // AND1 fed by itself
    return c;
}

// X into XOR1 on both inputs, XOR1 into XOR2 on both, ... into OUT1.
TEST_F(SolveCommand, PrintsTheResultLinesAndTheSolversMessages) {
    // out and err are the complete streams, not fragments. The word FILE in err stands for the
    // circuit's path, which is known only once the file is written.
    struct Case {
        const char* name;
        CIRCUIT_DATA circuit;
        bool outputs_only;
        int status;
        std::string out;
        std::string err;
    };
    // A circuit with a problem still prints its lines, with nothing after the arrow. A zeroed
    // circuit counts as solved and prints nothing. In the doubling row each XOR repeats the
    // expression before it on both inputs, so the length grows geometrically, and XOR8 is the gate
    // the message must name.
    const Case cases[] = {
        {"typical", typical_circuit(), false, 0, "AND1   -> XY\nOUT1   -> XY\n", ""},
        {"typical, outputs only", typical_circuit(), true, 0, "OUT1   -> XY\n", ""},
        {"empty circuit", CIRCUIT_DATA{}, false, 0, "", ""},
        {"unwired input", with_unwired_input(), false, 1, "AND1   -> \nOUT1   -> \n",
         std::string(MSG_PROBLEM_AT) + "AND1\n"},
        // The loop's gates are named on the line after the message.
        {"feedback, outputs only", with_feedback(), true, 1, "OUT1   -> \n",
         std::string(MSG_NOT_COMBINATIONAL) + "\nlogikon-cli solve: FILE: " + LOOP_LINE + "AND1\n"},
        {"expression too long", doubling_row(12, true), true, 1, "OUT1   -> \n",
         std::string(MSG_EXPRESSION_TOO_LONG_PREFIX) + "XOR8" + MSG_EXPRESSION_TOO_LONG_SUFFIX + "\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string file = write_circuit("circuit.KYK", k.circuit);
        std::vector<std::string> args = {"solve"};
        if (k.outputs_only) args.push_back("--outputs-only");
        args.push_back(file);
        const CliResult r = run(args);
        EXPECT_EQ(r.status, k.status);
        EXPECT_EQ(r.out, k.out);
        std::string err = k.err;
        // Replaces the first FILE only, 4 being its length; a row without the word is compared as
        // it stands.
        if (const auto at = err.find("FILE"); at != std::string::npos) err.replace(at, 4, file);
        EXPECT_EQ(r.err, err);
    }
}

TEST_F(SolveCommand, LargestCircuitListsEveryGateAndOutput) {
    const CIRCUIT_DATA c = worst_case_circuit();
    const CliResult r = run({"solve", write_circuit("worst.KYK", c)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // 76 gates and outputs, one line each, W X Y Z never listed.
    std::istringstream lines(r.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_NE(line.find("   -> "), std::string::npos) << line;
        // A gate without an expression ends in the space after the arrow, as "AND1   -> " does for
        // the unwired circuit. A last character other than a space therefore shows that the line
        // has an expression.
        EXPECT_NE(line.back(), ' ') << line;
        ++count;
    }
    EXPECT_EQ(count, 76);
    // getline also counts a last line that lacks its newline, so the count alone would not notice
    // a missing one.
    EXPECT_EQ(r.out.back(), '\n');
}

TEST_F(SolveCommand, UnreadableFilesExitWithTwo) {
    std::vector<uint8_t> damaged = encode_circuit(typical_circuit());
    // Only one byte changes and the length stays that of an intact file, so the refusal must come
    // from the kind and not from a record cut short.
    damaged[2] = 12;  // AND1 of kind 12
    struct Case {
        const char* name;
        std::string path;
        std::string err;
    };
    // The files are written while this array is being built. The folder's row differs from the
    // others: it has no reader's line, only the command's own, with the system's text for EISDIR.
    const Case cases[] = {
        // The reader's line, then the command, the file and the reason.
        {"no such file", (dir / "missing.KYK").string(),
         std::string(MSG_FILE_UNREADABLE) + "\nlogikon-cli solve: " + (dir / "missing.KYK").string() +
             ": no such file\n"},
        {"one byte", write_bytes("one.KYK", {0}),
         std::string(MSG_FILE_UNREADABLE) + "\nlogikon-cli solve: " + (dir / "one.KYK").string() +
             ": ends inside a record (1 bytes)\n"},
        {"damaged", write_bytes("damaged.KYK", damaged),
         std::string(MSG_FILE_UNREADABLE) + "\nlogikon-cli solve: " + (dir / "damaged.KYK").string() +
             ": element 0: unknown kind 12\n"},
        {"a folder", dir.string(), "logikon-cli solve: " + dir.string() + ": " + std::strerror(EISDIR) + "\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const CliResult r = run({"solve", k.path});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, k.err);
    }
}

TEST_F(SolveCommand, UsageErrors) {
    const std::string file = write_circuit("ok.KYK", typical_circuit());
    // In turn: no argument at all, an option but no file, two files, and an unknown option beside
    // a good file. The command takes exactly one file.
    const std::vector<std::vector<std::string>> cases = {
        {"solve"},
        {"solve", "--outputs-only"},
        {"solve", file, file},
        {"solve", "--all", file},
    };
    for (const auto& args : cases) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: logikon-cli solve [--outputs-only] FILE.KYK"), std::string::npos) << r.err;
    }
    // The option may also follow the file.
    const CliResult r = run({"solve", file, "--outputs-only"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "OUT1   -> XY\n");
}

// The installed shape: the real executable, its streams and exit status.
TEST_F(SolveCommand, RealExecutable) {
    const std::string binary = cli_binary();
    // A missing executable skips the test instead of failing it. The empty check comes first, so
    // access is asked only about a real path.
    if (binary.empty() || ::access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "logikon-cli not built: " << binary;
    struct Case {
        std::string file;
        int status;
        std::string out;
        std::string err;
    };
    // One row for each exit status: 0, 1 and 2.
    const Case cases[] = {
        {write_circuit("typical.KYK", typical_circuit()), 0, "AND1   -> XY\nOUT1   -> XY\n", ""},
        {write_circuit("unwired.KYK", with_unwired_input()), 1, "AND1   -> \nOUT1   -> \n",
         std::string(MSG_PROBLEM_AT) + "AND1\n"},
        {(dir / "missing.KYK").string(), 2, "",
         std::string(MSG_FILE_UNREADABLE) + "\nlogikon-cli solve: " + (dir / "missing.KYK").string() +
             ": no such file\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        // The single quotes keep the shell from splitting or expanding the paths, which must not
        // contain a single quote themselves. The redirections empty both files again for each row.
        const std::string command =
            "'" + binary + "' solve '" + k.file + "' >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        // system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after
        // WIFEXITED is true, hence the ASSERT before it.
        ASSERT_TRUE(WIFEXITED(raw)) << command;
        EXPECT_EQ(WEXITSTATUS(raw), k.status);
        EXPECT_EQ(slurp(out), k.out);
        EXPECT_EQ(slurp(err), k.err);
    }
}

}  // namespace
}  // namespace logikon
