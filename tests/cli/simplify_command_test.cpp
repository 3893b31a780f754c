// logikon-cli simplify: the three input forms, text and JSON, the steps,
// the errors and exit statuses, on files the tests write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/solver.h"
#include "circuit/truth_table.h"
#include "cli_fixture.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// The exact output that several tests share. Rows 1 and 3 give X'Z, rows 2 and 6 give YZ'; the
// zeros 0 and 7 are covered by (Y+Z), with the don't-care 4, and by (X'+Z'), with the don't-care
// 5. No prime is essential because each minterm lies in two: 1 in X'Z and Y'Z, 2 in X'Y and YZ', 3
// in X'Z and X'Y, 6 in YZ' and XZ'.
const std::string WORKED_EXAMPLE =
    "cost rule: fewest terms, then fewest literals\n"
    "\n"
    "F (X Y Z)\n"
    "  minterms  Σm(1,2,3,6) + d(4,5)\n"
    "  maxterms  ΠM(0,7) + d(4,5)\n"
    "  SOP       X'Z+YZ'                 2 terms, 4 literals, 1 of 1\n"
    "  POS       (Y+Z)(X'+Z')            2 sums, 4 literals, 1 of 1\n"
    "  primes    X'Z, Y'Z, X'Y, YZ', XY', XZ'\n"
    "  essential none\n";

// X and Y into AND1 into OUT1, and into XOR1 into OUT2.
CIRCUIT_DATA three_outputs() {
    CIRCUIT_DATA c = typical_circuit();  // X slot 1, Y slot 2
    // place gives back the new element's slot, which the wires below need, so both elements are
    // placed before any wire is drawn. The literal 1 and 2 in those calls hold only while
    // typical_circuit keeps X and Y in these slots.
    const int xor1 = place(c, KIND_XOR, 3, 0, 0);
    const int out2 = place(c, KIND_OUT, 3, 1, 0);
    wire(c, 1, xor1, 0);
    wire(c, 2, xor1, 1);
    wire(c, xor1, out2, 0);
    return c;
}

// Adds nothing to the folder fixture but a suite name of its own.
class SimplifyCommand : public CliFolderTest {};

TEST_F(SimplifyCommand, MintermsGiveTheMinimalFormsPrimesAndEssentials) {
    const CliResult r = run_captured({"simplify", "--vars", "XYZ", "--minterms", "1,2,3,6", "--dontcares", "4,5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, WORKED_EXAMPLE);
    EXPECT_EQ(r.err, "");
    // The same with --opt=VALUE, spaces in the lists and lower-case variables.
    EXPECT_EQ(run_captured({"simplify", "--vars=xyz", "--minterms= 1, 2,3 ,6", "--dontcares=4,5"}).out, WORKED_EXAMPLE);
}

// The expression is 1 in every row but 3 and 4 and has two equally cheap covers, so the output
// must number them. Everything outside the display maths starts with %, a comment in LaTeX.
TEST_F(SimplifyCommand, LatexGivesTheListsAndEveryCoverInMath) {
    const CliResult r = run_captured({"simplify", "--latex", "--expr", "X'Y'+X'Z'+Y'Z+YZ'+XZ+XY"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "% cost rule: fewest terms, then fewest literals\n"
              "\n"
              "% F (X Y Z)\n"
              "% minterms\n"
              "\\[\n"
              "\\mathrm{F} = \\sum m(0,1,2,5,6,7)\n"
              "\\]\n"
              "% maxterms\n"
              "\\[\n"
              "\\mathrm{F} = \\prod M(3,4)\n"
              "\\]\n"
              "% SOP, 1 of 2\n"
              "\\[\n"
              "\\mathrm{F} = \\overline{X}\\,\\overline{Y} + Y\\overline{Z} + XZ\n"
              "\\]\n"
              "% SOP, 2 of 2\n"
              "\\[\n"
              "\\mathrm{F} = \\overline{X}\\,\\overline{Z} + \\overline{Y}Z + XY\n"
              "\\]\n"
              "% POS, 1 of 1\n"
              "\\[\n"
              "\\mathrm{F} = (X + \\overline{Y} + \\overline{Z})(\\overline{X} + Y + Z)\n"
              "\\]\n");
    // The constant 0: no minterms, every maxterm.
    const CliResult zero = run_captured({"simplify", "--latex", "--expr", "0", "--vars", "XY"});
    // With no minterms the sum is written as a plain 0 instead of an empty list, while the product
    // names all four rows of X and Y.
    EXPECT_NE(
        zero.out.find("% minterms\n\\[\n\\mathrm{F} = 0\n\\]\n% maxterms\n\\[\n\\mathrm{F} = \\prod M(0,1,2,3)\n"),
        std::string::npos)
        << zero.out;
    // A circuit's outputs, one block each.
    const std::string file = save_in_folder("three.KYK", three_outputs());
    // The option comes after the file here, so the command must take them in either order.
    const CliResult c = run_captured({"simplify", file, "--latex"});
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_NE(c.out.find("% OUT1 (X Y)\n"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("\\[\n\\mathrm{OUT2} = \\overline{X}Y + X\\overline{Y}\n\\]\n"), std::string::npos) << c.out;
    // Text, JSON and LaTeX are separate forms of output, and the steps have no LaTeX form, so
    // either pairing is refused with status 2 even for a good file.
    for (const auto& args : {std::vector<std::string>{"simplify", "--latex", "--json", file},
                             std::vector<std::string>{"simplify", "--latex", "--steps", file}}) {
        const CliResult u = run_captured(args);
        EXPECT_EQ(u.status, 2);
        EXPECT_NE(u.err.find("--latex goes without --json and --steps"), std::string::npos) << u.err;
    }
}

// Each of the six primes covers two of the six minterms and each minterm lies in two primes, so
// they form a ring. Taking every second prime covers it in two ways: X'Y' (0,1), YZ' (2,6), XZ
// (5,7), or X'Z' (0,2), Y'Z (1,5), XY (6,7). The second cover goes on its own line with the label
// column left blank.
TEST_F(SimplifyCommand, EveryFurtherOptimalCoverOnItsOwnLine) {
    const CliResult r = run_captured({"simplify", "--expr", "X'Y'+X'Z'+Y'Z+YZ'+XZ+XY"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "cost rule: fewest terms, then fewest literals\n"
              "\n"
              "F (X Y Z)\n"
              "  minterms  Σm(0,1,2,5,6,7)\n"
              "  maxterms  ΠM(3,4)\n"
              "  SOP       X'Y'+YZ'+XZ             3 terms, 6 literals, 1 of 2\n"
              "            X'Z'+Y'Z+XY             3 terms, 6 literals, 2 of 2\n"
              "  POS       (X+Y'+Z')(X'+Y+Z)       2 sums, 6 literals, 1 of 1\n"
              "  primes    X'Y', X'Z', Y'Z, YZ', XZ, XY\n"
              "  essential none\n");
}

TEST_F(SimplifyCommand, ExpressionsOverTheirOwnVariablesOrTheGivenOnes) {
    struct Case {
        std::vector<std::string> args;
        std::string heading;
        std::string sop;
    };
    // Without --vars the heading lists the variables the expression uses. With WXY the function is
    // over three variables, but W changes nothing and stays out of the form. ~(Z*Z') is 1 in both
    // rows of Z, one term without literals; the constant 0 has no terms and no variables.
    const Case cases[] = {
        {{"--expr", "X'Y+XY'"}, "F (X Y)", "  SOP       X'Y+XY'                 2 terms, 4 literals, 1 of 1"},
        {{"--expr", "X⊕Y", "--vars", "WXY"},
         "F (W X Y)",
         "  SOP       X'Y+XY'                 2 terms, 4 literals, 1 of 1"},
        {{"--expr", "~(Z*Z')"}, "F (Z)", "  SOP       1                       1 term, 0 literals, 1 of 1"},
        {{"--expr", "0"}, "F (no variables)", "  SOP       0                       0 terms, 0 literals, 1 of 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"simplify"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = run_captured(args);
        SCOPED_TRACE(r.out);
        EXPECT_EQ(r.status, 0);
        // The line ends on both sides make this a match of a whole line, so extra text or
        // different padding fails. The cost rule always comes first, so even the first heading has
        // a line end before it.
        EXPECT_NE(r.out.find("\n" + c.heading + "\n"), std::string::npos);
        EXPECT_NE(r.out.find("\n" + c.sop + "\n"), std::string::npos);
    }
}

TEST_F(SimplifyCommand, EveryOutputOfACircuitInTheTruthTablesOrder) {
    const std::string file = save_in_folder("three.KYK", three_outputs());
    const CliResult r = run_captured({"simplify", file});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The product form of the AND is XY as well: its zeros 0, 1 and 2 are covered by the two sums
    // X and Y, each a single literal and so written without parentheses. That is why it counts 2
    // sums where the SOP counts 1 term.
    EXPECT_EQ(r.out,
              "cost rule: fewest terms, then fewest literals\n"
              "\n"
              "OUT1 (X Y)\n"
              "  minterms  Σm(3)\n"
              "  maxterms  ΠM(0,1,2)\n"
              "  SOP       XY                      1 term, 2 literals, 1 of 1\n"
              "  POS       XY                      2 sums, 2 literals, 1 of 1\n"
              "  primes    XY\n"
              "  essential XY\n"
              "\n"
              "OUT2 (X Y)\n"
              "  minterms  Σm(1,2)\n"
              "  maxterms  ΠM(0,3)\n"
              "  SOP       X'Y+XY'                 2 terms, 4 literals, 1 of 1\n"
              "  POS       (X+Y)(X'+Y')            2 sums, 4 literals, 1 of 1\n"
              "  primes    X'Y, XY'\n"
              "  essential X'Y, XY'\n");
}

TEST_F(SimplifyCommand, StepsInText) {
    const CliResult r =
        run_captured({"simplify", "--steps", "--vars", "XYZ", "--minterms", "1,2,3,6", "--dontcares", "4,5"});
    EXPECT_EQ(r.status, 0);
    // rfind from position 0 asks whether the output begins with the text: the steps must follow
    // the usual result and leave it unchanged.
    EXPECT_EQ(r.out.rfind(WORKED_EXAMPLE, 0), 0u);
    // One line from each stage. Rows 001 and 011 differ only in Y, so they merge to 0-1. P5, XY',
    // covers only the don't-cares 4 and 5 and is removed. The remaining sums, one for each of the
    // minterms 1, 2, 3 and 6, multiply out to four products, of which P1P4, X'Z+YZ', has the
    // fewest primes. For the POS, (Y+Z) alone covers 0, so it has to be taken.
    for (const char* line : {"  steps, SOP (minterms and don't-cares; d marks a don't-care, * a merged term)\n",
                             "      1  100  4 d             *\n", "      (1) + (3) -> 0-1  Y drops\n",
                             "      P5   XY'           10-  4,5\n", "      P2   x  .  .  .\n",
                             "      P5 removed: it covers nothing left\n", "      (P1+P2)(P3+P4)(P1+P3)(P4+P6)\n",
                             "      = P1P4 + P1P3P6 + P2P3P4 + P2P3P6\n", "      cheapest: P1P4\n", "  steps, POS",
                             "      P1 (Y+Z): the only prime that covers 0\n"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
}

TEST_F(SimplifyCommand, JsonParsesAndHoldsTheFields) {
    const CliResult r =
        run_captured({"simplify", "--json", "--steps", "--vars", "XYZ", "--minterms", "1,2,3,6", "--dontcares", "4,5"});
    ASSERT_EQ(r.status, 0);
    // JSON counts primes from 0 where the text counts from P1: "removed":4 is P5, with "by":-1
    // because no other prime took its place, and the cover [0,3] is P1P4. The Petrick part is null
    // where the chart is settled without it. Parts are compared as raw text, so the order of the
    // keys matters too.
    for (const char* part :
         {"{\"cost_rule\":\"fewest terms, then fewest "
          "literals\",\"outputs\":[{\"name\":\"F\",\"vars\":[\"X\",\"Y\",\"Z\"],"
          "\"minterms\":[1,2,3,6],\"dontcares\":[4,5],\"maxterms\":[0,7],"
          "\"sop\":{\"terms\":2,\"literals\":4,\"covers\":[\"X'Z+YZ'\"]},"
          "\"pos\":{\"terms\":2,\"literals\":4,\"covers\":[\"(Y+Z)(X'+Z')\"]},"
          "\"primes\":[\"X'Z\",\"Y'Z\",\"X'Y\",\"YZ'\",\"XY'\",\"XZ'\"],\"essential\":[]",
          "\"steps\":{\"sop\":{\"primes\":[{\"text\":\"X'Z\",\"pattern\":\"0-1\",\"rows\":[1,3],\"minterms\":[1,3],"
          "\"literals\":2}",
          "{\"pattern\":\"100\",\"rows\":[4],\"ones\":1,\"dont_care\":true,\"ticked\":true}",
          "{\"first\":0,\"second\":3,\"result\":0,\"dash\":\"Y\"}",
          "\"reductions\":[{\"kind\":\"prime_covers_nothing\",\"removed\":4,\"by\":-1}]",
          "\"petrick\":{\"minterms\":[1,2,3,6],\"sums\":[[0,1],[2,3],[0,2],[3,5]],"
          "\"products\":[[0,3],[0,2,5],[1,2,3],[1,2,5]],\"minimal\":[0]},\"covers\":[[0,3]]}",
          "\"petrick\":null"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
    // A JSON parser reads every form of the output.
    const std::string file = save_in_folder("three.KYK", three_outputs());
    // Gives each output a file of its own in the test's folder.
    int index = 0;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"simplify", "--json", "--steps", "--vars", "XYZ", "--minterms", "1,2,3,6", "--dontcares", "4,5"},
             {"simplify", "--json", file},
             {"simplify", "--json", "--steps", "--expr", "(W⊕X)(Y+Z')+W'Z"},
             {"simplify", "--json", "--expr", "1"}}) {
        const CliResult c = run_captured(args);
        ASSERT_EQ(c.status, 0);
        const fs::path json = dir / ("out" + std::to_string(index++) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Python opens it.
        std::ofstream(json, std::ios::binary) << c.out;
        // json.tool exits with a status other than 0 when the text does not parse; the formatted
        // copy it prints is thrown away.
        const std::string command = "python3 -m json.tool '" + json.string() + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << c.out;
    }
}

TEST_F(SimplifyCommand, ErrorsAndExitStatuses) {
    CIRCUIT_DATA unwired = typical_circuit();
    unwired.link_in[0][1] = -1;  // AND1 loses Y
    CIRCUIT_DATA no_outputs;
    // A circuit of a single input X, which can be saved and read but has no output to simplify.
    place(no_outputs, KIND_X, 0, 0, 0);
    const std::string unwired_file = save_in_folder("unwired.KYK", unwired);
    const std::string no_outputs_file = save_in_folder("none.KYK", no_outputs);
    const std::string missing = (dir / "missing.KYK").string();
    // Compared word for word, so a change to the command's usage text must be made here as well.
    const std::string usage =
        "usage: logikon-cli simplify [--steps] [--json | --latex] FILE.KYK\n"
        "       logikon-cli simplify [--steps] [--json | --latex] --vars VARS --minterms LIST [--dontcares LIST]\n"
        "       logikon-cli simplify [--steps] [--json | --latex] --expr EXPRESSION [--vars VARS]\n";
    const std::string p = "logikon-cli simplify: ";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Errors inside an expression give a column, counted from 1, and no usage text: "X'Y+" has
    // four characters, so the missing term is at column 5, and with 1000 parentheses allowed the
    // next one is at column 1001. Errors in the options are followed by the usage. Status 1 is
    // kept for circuits that were read but cannot be simplified; a file that cannot be read gives
    // 2.
    const Case cases[] = {
        {{"--expr", "X'Y+"}, 2, p + "column 5: expected a variable, a constant or '('\n"},
        {{"--expr", "X+W", "--vars", "XY"}, 2, p + "column 3: variable W is not one of X Y\n"},
        {{"--expr", std::string(5000, '(') + "X"}, 2, p + "column 1001: more than 1000 nested parentheses\n"},
        {{}, 2, usage},
        {{"--vars", "XYZ"}, 2, usage},
        {{"--frobnicate"}, 2, p + "unknown option '--frobnicate'\n" + usage},
        {{"--expr"}, 2, p + "option '--expr' needs a value\n" + usage},
        {{"--expr", "X", "--expr", "Y"}, 2, p + "option '--expr' given twice\n" + usage},
        {{"--expr", "X", "--minterms", "1", "--vars", "X"},
         2,
         p + "give one of FILE.KYK, --minterms and --expr\n" + usage},
        {{"a.KYK", "b.KYK"}, 2, p + "give one of FILE.KYK, --minterms and --expr\n" + usage},
        {{"--minterms", "1"}, 2, p + "--minterms needs --vars\n" + usage},
        {{"--expr", "X", "--dontcares", "1"}, 2, p + "--dontcares goes with --minterms\n" + usage},
        {{"--vars", "XY", "--minterms", "1,4"}, 2, p + "minterm 4 is not a row of XY (0 to 3)\n" + usage},
        {{"--vars", "XY", "--minterms", "1,x"}, 2, p + "--minterms: 'x' is not a row number\n" + usage},
        {{"--vars", "XY", "--minterms", "1,,2"}, 2, p + "--minterms: expected a row number in '1,,2'\n" + usage},
        {{"--vars", "XY", "--minterms", "1", "--dontcares", "1"},
         2,
         p + "row 1 is both a minterm and a don't-care\n" + usage},
        {{"--vars", "YX", "--minterms", "1"}, 2, p + "--vars: the variables must come in the order W X Y Z\n" + usage},
        {{"--vars", "XQ", "--minterms", "1"}, 2, p + "--vars: 'Q' is not one of the variables W X Y Z\n" + usage},
        {{"--vars", "XYZ", unwired_file}, 2, p + "--vars goes with --minterms or --expr\n" + usage},
        {{missing}, 2, std::string(MSG_FILE_UNREADABLE) + "\nlogikon-cli simplify: " + missing + ": no such file\n"},
        {{unwired_file}, 1, std::string(MSG_PROBLEM_AT) + "AND1\n"},
        {{no_outputs_file}, 1, std::string(MSG_NO_INPUTS_OUTPUTS) + "\n"},
        // Past "--" a name that starts with '-' is a file.
        {{"--", "-odd.KYK"}, 2, std::string(MSG_FILE_UNREADABLE) + "\nlogikon-cli simplify: -odd.KYK: no such file\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"simplify"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = run_captured(args);
        SCOPED_TRACE(c.err);
        EXPECT_EQ(r.status, c.status);
        // Nothing may reach standard output on failure, so a program that reads it never takes an
        // error for a result.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// The real executable runs simplify with no GUI application: a platform
// plugin that does not exist would stop any command that makes one.
TEST_F(SimplifyCommand, RealExecutableNeedsNoGuiApplication) {
#ifdef LOGIKON_CLI_PATH
    const std::string binary = LOGIKON_CLI_PATH;
#else
    // Without the path macro the name stays empty, and the test below is skipped instead of
    // failing.
    const std::string binary;
#endif
    if (binary.empty() || ::access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "logikon-cli not built";
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    // The variable is set in front of the command, so it holds for this one process and leaves the
    // test program's own environment as it was.
    const std::string command = "QT_QPA_PLATFORM=no-such-platform '" + binary +
                                "' simplify --vars XYZ --minterms 1,2,3,6 --dontcares 4,5 >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int raw = std::system(command.c_str());
    // system returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED has said that the process ended by itself.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(slurp(out), WORKED_EXAMPLE);
    EXPECT_EQ(slurp(err), "");
    // A write error on stdout is a failure.
    const std::string full = "'" + binary + "' simplify --expr X >/dev/full 2>'" + err.string() + "'";
    // On Linux every write to /dev/full fails with ENOSPC. A short output can sit in a buffer
    // until it is flushed, so the command has to notice a failure that comes only at the end,
    // report the system's reason and exit with 1.
    const int failed = std::system(full.c_str());
    ASSERT_TRUE(WIFEXITED(failed));
    EXPECT_EQ(WEXITSTATUS(failed), 1);
    EXPECT_EQ(slurp(err), "logikon-cli simplify: standard output: " + std::string(std::strerror(ENOSPC)) + "\n");
}

}  // namespace
}  // namespace logikon
