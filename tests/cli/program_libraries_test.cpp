// The logikon-cli executable loads Qt only for the commands that draw:
// solve, table, simplify and grade start with the standard library alone
// and make no GUI application, so that a script can run them by the
// thousand; render still draws.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "cli_fixture.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

struct ProgramRun {
    int status;
    std::string out;
};

// The executable through the shell with an environment prefix; stderr is
// merged into the output.
ProgramRun run_binary(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " '" + cli_binary() + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, {}};
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int raw = ::pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

class ProgramLibraries : public CliFolderTest {};

TEST_F(ProgramLibraries, TheProgramNeedsNoQtLibrary) {
    // What the dynamic loader would load at start, as ldd lists it.
    const ProgramRun listed = run_binary("LD_TRACE_LOADED_OBJECTS=1", "");
    ASSERT_EQ(listed.status, 0) << listed.out;
    EXPECT_NE(listed.out.find("libc.so"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("libQt"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("fontconfig"), std::string::npos) << listed.out;
}

TEST_F(ProgramLibraries, OnlyTheDrawingCommandsMakeAGuiApplication) {
    // A platform that does not exist: a GUI application would stop the
    // program at its start with Qt's own message.
    const std::string path = save_in_folder("C.KYK", typical_circuit());
    const std::string no_platform = "QT_QPA_PLATFORM=no-such-platform";
    const std::string quoted = "'" + path + "'";
    for (const std::string command : {"solve", "table", "simplify"}) {
        const ProgramRun run = run_binary(no_platform, command + " " + quoted);
        EXPECT_EQ(run.status, 0) << command << ": " << run.out;
        EXPECT_EQ(run.out.find("platform"), std::string::npos) << command << ": " << run.out;
    }
    const ProgramRun graded = run_binary(no_platform, "grade --reference " + quoted + " " + quoted);
    EXPECT_EQ(graded.status, 0) << graded.out;

    const std::string picture = (dir / "C.png").string();
    const ProgramRun drawn = run_binary("", "render " + quoted + " '" + picture + "'");
    EXPECT_EQ(drawn.status, 0) << drawn.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
    EXPECT_NE(run_binary(no_platform, "render " + quoted + " '" + picture + "'").status, 0);
}

}  // namespace
}  // namespace logikon
