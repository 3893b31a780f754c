// The manual page and the bash completion against the commands' own help:
// every command and every option its help lists is in both.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace logikon {
namespace {

#if defined(LOGIKON_CLI_MAN_PAGE) && defined(LOGIKON_CLI_COMPLETION)

std::string read_text(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of text between the heading and the next heading.
std::string section(const std::string& page, const std::string& heading) {
    const auto start = page.find("\n# " + heading + "\n");
    if (start == std::string::npos) return {};
    const auto end = page.find("\n# ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The line of the completion's case that starts with "COMMAND)" in the
// function named, its quotes made spaces; or "".
std::string case_line(const std::string& script, const std::string& function, const std::string& command) {
    const auto start = script.find(function + "() {");
    if (start == std::string::npos) return {};
    const auto end = script.find("\n}", start);
    const auto at = script.find("\n        " + command + ")", start);
    if (at == std::string::npos || at > end) return {};
    std::string line = script.substr(at, script.find('\n', at + 1) - at);
    for (char& c : line) {
        if (c == '"') c = ' ';
    }
    return line;
}

// Whether an option is a term of the page's lists: a line indented by one
// tab that names it in bold ("\t*--size* _WxH_", "\t*--minterms* _LIST_,
// *--dontcares* _LIST_").
bool describes(const std::string& text, const std::string& option) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("\t*", 0) == 0 && line.find("*" + option + "*") != std::string::npos) return true;
    }
    return false;
}

// An option's line in the help names its value right after it
// ("  --size WxH").
bool takes_value(const std::string& help, const std::string& option) {
    const auto at = help.find("\n  " + option + " ");
    const auto value = at + 4 + option.size();
    return at != std::string::npos && value < help.size() && help[value] >= 'A' && help[value] <= 'Z';
}

TEST(CliDocumentation, EveryCommandAndOptionIsInTheManualPageAndTheCompletion) {
    const std::string page = read_text(LOGIKON_CLI_MAN_PAGE);
    const std::string script = read_text(LOGIKON_CLI_COMPLETION);
    const std::string synopsis = section(page, "SYNOPSIS");
    const std::string commands_section = section(page, "COMMANDS");
    const std::vector<std::string> commands = listed_commands(run_captured({"--help"}).out);
    ASSERT_FALSE(commands.empty());

    const auto word_list_start = script.find("_logikon_cli_commands=\"");
    ASSERT_NE(word_list_start, std::string::npos);
    const std::string word_list =
        " " + script.substr(word_list_start + 23, script.find('"', word_list_start + 23) - word_list_start - 23) + " ";

    for (const std::string& command : commands) {
        EXPECT_NE(synopsis.find("*logikon-cli " + command + "*"), std::string::npos)
            << "logikon-cli(1): no synopsis line for " << command;
        EXPECT_NE(commands_section.find("\n*" + command + "*"), std::string::npos)
            << "logikon-cli(1): no entry in COMMANDS for " << command;
        EXPECT_NE(word_list.find(" " + command + " "), std::string::npos)
            << "completion: " << command << " is not in _logikon_cli_commands";
        const std::string completed = case_line(script, "_logikon_cli_options", command) + " ";
        const std::string help = run_captured({command, "--help"}).out;
        for (const std::string& option : listed_options(help)) {
            EXPECT_TRUE(describes(commands_section, option))
                << "logikon-cli(1): " << command << " " << option << " is not described";
            EXPECT_NE(completed.find(" " + option + " "), std::string::npos)
                << "completion: " << command << " " << option << " is not offered";
            if (takes_value(help, option)) {
                EXPECT_NE((case_line(script, "_logikon_cli_value_options", command) + " ").find(" " + option + " "),
                          std::string::npos)
                    << "completion: " << command << " " << option << " takes a value";
            }
        }
    }
}

#endif

}  // namespace
}  // namespace logikon
