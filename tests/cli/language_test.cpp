// logikon-cli's language: the engine's messages as they have always been
// (Greek) unless --language en or LOGIKON_LANGUAGE=en asks for English.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "circuit/solver.h"
#include "cli_fixture.h"
#include "support/circuit_builder.h"
#include "texts/texts.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// Sets LOGIKON_LANGUAGE for a scope (unset for nullptr).
class ScopedVariable {
public:
    // Saves the present value before changing it. The text is copied because the pointer from
    // getenv may not survive the setenv that follows.
    explicit ScopedVariable(const char* value) {
        if (const char* before = std::getenv("LOGIKON_LANGUAGE")) before_ = before;
        // An empty string is not nullptr: it leaves the variable set but empty, which is a case of
        // its own below.
        if (value != nullptr) {
            ::setenv("LOGIKON_LANGUAGE", value, 1);
        } else {
            ::unsetenv("LOGIKON_LANGUAGE");
        }
    }
    // Puts back the saved text, or removes the variable if it was not set before.
    ~ScopedVariable() {
        if (before_) {
            ::setenv("LOGIKON_LANGUAGE", before_->c_str(), 1);
        } else {
            ::unsetenv("LOGIKON_LANGUAGE");
        }
    }

private:
    // Empty when the variable was unset, which keeps that state apart from one set to an empty
    // string.
    std::optional<std::string> before_;
};

class CliLanguage : public CliFolderTest {};

TEST_F(CliLanguage, TheOptionOrTheVariableChoosesTheMessagesLanguage) {
    // A circuit the solver refuses, so that each successful choice of language shows in the
    // message printed.
    CIRCUIT_DATA unwired = typical_circuit();
    unwired.link_in[0][1] = -1;  // AND1 loses Y
    const std::string file = save_in_folder("unwired.KYK", unwired);
    const std::string greek = std::string(MSG_PROBLEM_AT) + "AND1\n";
    const std::string english = "PROBLEM AT AND1\n";
    // A null variable means LOGIKON_LANGUAGE is unset for the run. The words in lead go before the
    // command.
    struct Case {
        const char* name;
        const char* variable;
        std::vector<std::string> lead;
        int status;
        std::string err;
    };
    // The option wins over the variable, and an empty variable counts as no choice. An unknown
    // language is a usage error with status 2 from either source, and the message names the
    // source.
    const Case cases[] = {
        {"neither: as always", nullptr, {}, 1, greek},
        {"--language en", nullptr, {"--language", "en"}, 1, english},
        {"--language=en", nullptr, {"--language=en"}, 1, english},
        {"--language el", nullptr, {"--language", "el"}, 1, greek},
        {"the variable", "en", {}, 1, english},
        {"the variable, any case", "EN", {}, 1, english},
        {"an empty variable", "", {}, 1, greek},
        {"the option before the variable", "en", {"--language", "el"}, 1, greek},
        {"an unknown language",
         nullptr,
         {"--language", "fr"},
         2,
         "logikon-cli: --language: 'fr' is not one of el, en\n"},
        {"no value", nullptr, {"--language"}, 2, "logikon-cli: --language needs a value: el or en\n"},
        {"an unknown variable", "de", {}, 2, "logikon-cli: LOGIKON_LANGUAGE: 'de' is not one of el, en\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to live through the run and the check of the variable after it, and is undone at the
        // end of each round.
        const ScopedVariable variable(c.variable);
        std::vector<std::string> args = c.lead;
        // A bare --language must stay last on the line, or it would take "solve" as its value. The
        // one-word form --language=en differs in text and still gets the command.
        if (c.lead.size() != 1 || c.lead[0] != "--language") {
            args.insert(args.end(), {"solve", file});
        }
        const CliResult r = run_captured(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        // The run's choice ends with it.
        EXPECT_EQ(current_language(), Language::greek);
        const char* after = std::getenv("LOGIKON_LANGUAGE");
        // The run must leave the variable as the test set it. The "(unset)" text stands in for
        // null, from which a std::string cannot be built.
        EXPECT_EQ(after == nullptr ? std::string("(unset)") : std::string(after),
                  c.variable == nullptr ? std::string("(unset)") : std::string(c.variable));
    }
}

// The drawing commands run in a module of their own, which gets the choice
// through the variable the dispatcher sets.
TEST_F(CliLanguage, TheDrawingModuleSpeaksTheLanguageChosen) {
    // The same refused circuit as above, this time given to the real executable.
    CIRCUIT_DATA unwired = typical_circuit();
    unwired.link_in[0][1] = -1;
    const std::string file = save_in_folder("unwired.KYK", unwired);
    const fs::path err = dir / "err.txt";
    // The quotes keep paths with spaces whole for the shell. Stderr goes to a file because the
    // message comes from another process, out of reach of run_captured.
    const std::string command = "'" + cli_binary() + "' --language en render --values '" + file + "' '" +
                                (dir / "out.png").string() + "' 2>'" + err.string() + "'";
    // With --values a circuit the solver refuses ends in status 1, so this is the expected result
    // and not a failed start.
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(slurp(err), "PROBLEM AT AND1\n");
}

}  // namespace
}  // namespace logikon
