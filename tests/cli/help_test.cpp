// logikon-cli --help, --version and COMMAND --help: what they print, where,
// and that the options a command's help lists are the ones it takes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_fixture.h"

namespace logikon {
namespace {

// The commands and the options each one's help must list.
struct CommandOptions {
    // The first argument of a run, and also the word expected in the usage line and in the general
    // help.
    const char* command;
    // Each entry is the text as the help prints it, value placeholder included. The help option
    // and the bare -- are left out, since they are checked apart.
    std::vector<std::string> options;
};
// Three of the tests below loop over this table. An option added to a command's help needs an
// entry here, or the count comparison fails.
const CommandOptions COMMAND_OPTIONS[] = {
    {"solve", {"--outputs-only"}},
    {"table", {"--csv", "--latex"}},
    {"render", {"--size WxH", "--values"}},
    {"report", {"--no-answers", "--keep PART", "--exercise LINE", "--assignment TASK.KYKA"}},
    {"simplify",
     {"--vars VARS", "--minterms LIST", "--dontcares LIST", "--expr EXPRESSION", "--steps", "--json", "--latex"}},
    {"grade",
     {"--reference REF.KYK", "--expect OUTn=EXPR", "--table TARGET.csv", "--assignment TASK.KYKA", "--gates KINDS",
      "--minimal [RULE]", "--allow-sparse", "--recursive", "--by-student", "--csv", "--json", "--excel"}},
    {"assignment",
     {"--title TITLE", "--text TEXT", "--expect OUTn=EXPR", "--table TARGET.csv", "--reference REF.KYK",
      "--gates KINDS", "--minimal RULE", "--check LEVEL", "--exam", "--start FILE.KYK", "--points N|OUTn=N",
      "--allow-sparse", "--answers"}},
};

TEST(CliHelp, EveryCommandsHelpGoesToStdoutWithItsUsageAndOptions) {
    for (const CommandOptions& c : COMMAND_OPTIONS) {
        // The third form puts --help after a file that does not exist: the help must win, with
        // status 0 and nothing on stderr.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{c.command, "--help"}, {c.command, "-h"}, {c.command, "NO-SUCH.KYK", "--help"}}) {
            const CliResult r = run_captured(args);
            const std::string what = args.back() + " after " + args.front();
            EXPECT_EQ(r.status, 0) << what;
            EXPECT_EQ(r.err, "") << what;
            // Searching backwards from position 0 can match only at the very start, so the usage
            // line must come first. The space after the command keeps a longer name from matching.
            EXPECT_EQ(r.out.rfind(std::string("usage: logikon-cli ") + c.command + " ", 0), 0) << r.out;
            for (const std::string& option : c.options) {
                // The spaces on both sides make the entry match as a whole, so an option that
                // merely begins with the same letters does not count.
                EXPECT_NE(r.out.find("  " + option + " "), std::string::npos) << c.command << " " << option;
            }
            EXPECT_NE(r.out.find("  -h, --help "), std::string::npos) << what;
            EXPECT_NE(r.out.find("\n  --   "), std::string::npos) << what << ": the end of the options";
            EXPECT_NE(r.out.find("\nExit status:\n"), std::string::npos) << what;
            for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  "}) {
                EXPECT_NE(r.out.find(status), std::string::npos) << what << ": exit status" << status;
            }
        }
    }
}

// An option the help lists is one the command takes: given alone, it is
// missing its file, not unknown.
TEST(CliHelp, TheOptionsAHelpListsAreTheOnesTheCommandTakes) {
    for (const CommandOptions& c : COMMAND_OPTIONS) {
        const std::vector<std::string> names = listed_options(run_captured({c.command, "--help"}).out);
        // The test above finds each expected option in the help; equal counts then mean that the
        // help lists no further one.
        EXPECT_EQ(names.size(), c.options.size()) << c.command;
        for (const std::string& name : names) {
            // The last argument serves as the value of an option that takes one, such as --size,
            // and as a plain argument after one that does not.
            const CliResult r = run_captured({c.command, name, "2x2"});
            EXPECT_EQ(r.status, 2) << c.command << " " << name;
            // Status 2 covers other usage errors too, so the message is what tells a known option
            // from an unknown one.
            EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << c.command << " " << name << ": " << r.err;
        }
    }
}

TEST(CliHelp, HelpAfterTheEndOfOptionsIsAnArgument) {
    // After the bare -- the word is a plain argument, so the run fails with status 2 and prints no
    // help on stdout.
    const CliResult r = run_captured({"solve", "--", "--help"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

TEST(CliHelp, GeneralHelpListsEveryCommand) {
    for (const char* option : {"--help", "-h"}) {
        const CliResult r = run_captured({option});
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.err, "") << option;
        EXPECT_EQ(r.out.rfind("usage: logikon-cli ", 0), 0) << r.out;
        for (const CommandOptions& c : COMMAND_OPTIONS) {
            // Matched from the start of an indented line, so a command's name inside some other
            // sentence of the help is not enough.
            EXPECT_NE(r.out.find(std::string("\n  ") + c.command + " "), std::string::npos) << c.command;
        }
    }
}

TEST(CliHelp, VersionIsTheProjectsVersion) {
    for (const char* option : {"--version", "-v"}) {
        const CliResult r = run_captured({option});
        EXPECT_EQ(r.status, 0) << option;
        // LOGIKON_VERSION is joined to its neighbours at compile time and must therefore be a
        // string literal. The whole output is compared, so an extra line would fail.
        EXPECT_EQ(r.out, "logikon-cli " LOGIKON_VERSION "\n") << option;
        EXPECT_EQ(r.err, "") << option;
    }
}

TEST(CliHelp, UsageErrorsGoToStderrWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        // What stderr must begin with, up to its first line break.
        const char* first_line;
    };
    // An empty command line gets the usage straight away, while an unknown word gets a message
    // naming it first. An unknown option in the command's place is reported as a command.
    const Case cases[] = {
        {{}, "usage: logikon-cli solve [--outputs-only] FILE.KYK"},
        {{"slove", "A.KYK"}, "logikon-cli: unknown command 'slove'"},
        {{"--verbose"}, "logikon-cli: unknown command '--verbose'"},
    };
    for (const Case& c : cases) {
        const CliResult r = run_captured(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
        // Whatever the first line is, the general usage has to follow it.
        EXPECT_NE(r.err.find("logikon-cli --help | --version | COMMAND --help\n"), std::string::npos) << r.err;
    }
}

// A help that cannot be written is a failure, and said so: a script that
// sends it to a full disk learns why.
TEST(CliHelp, AHelpThatCannotBeWrittenIsAFailure) {
    // The broken stream below involves no real write that could give a reason, so the expected
    // text is fixed to that of EIO.
    const std::string lost = std::string(": standard output: ") + std::strerror(EIO) + "\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--help"}, "logikon-cli" + lost},
        {{"--version"}, "logikon-cli" + lost},
        {{"table", "--help"}, "logikon-cli table" + lost},
    };
    for (const auto& [args, message] : cases) {
        std::ostringstream out, err;
        // Set before the run, so every write to the stream fails without the need for a full disk.
        out.setstate(std::ios::badbit);
        // run_cli is called directly so that the test can hand it its own stream. Status 1 keeps
        // this failure apart from the usage errors, which give 2.
        EXPECT_EQ(run_cli(args, out, err), 1) << args.front();
        EXPECT_EQ(err.str(), message);
    }
}

}  // namespace
}  // namespace logikon
