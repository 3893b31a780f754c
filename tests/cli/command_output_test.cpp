// What every command shares: "--" ends the options, failures name the
// program, the command and the file, nothing waits on a FIFO, standard
// output that is lost is a failure, and an output file is never left
// half-written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "circuit/solver.h"
#include "cli/commands.h"
#include "cli_fixture.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/file_size_limit.h"
#include "support/test_fifo.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

std::string failure(const std::string& command, const std::string& name, int error) {
    return "logikon-cli " + command + ": " + name + ": " + std::strerror(error) + "\n";
}

// Runs in the test folder, so that the commands can be given bare names.
class CommandOutput : public CliFolderTest {
protected:
    void SetUp() override {
        CliFolderTest::SetUp();
        old_dir = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(old_dir);
        CliFolderTest::TearDown();
    }

    // The real executable with a shell redirection of its standard output;
    // what it wrote to stderr in err.
    int run_real(const std::string& args, const std::string& stdout_redirection, std::string& err) {
        const std::string err_file = (dir / "stderr.txt").string();
        const std::string command =
            "'" + cli_binary() + "' " + args + " " + stdout_redirection + " 2>'" + err_file + "'";
        const int raw = std::system(command.c_str());
        err = slurp(err_file);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    bool have_binary() const { return ::access(cli_binary().c_str(), X_OK) == 0; }

    fs::path old_dir;
};

TEST_F(CommandOutput, DoubleDashEndsTheOptions) {
    save_in_folder("-", typical_circuit());
    save_in_folder("--csv", typical_circuit());
    save_in_folder("-in.KYK", typical_circuit());
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string written;  // the file render makes
    };
    const Case cases[] = {
        {{"solve", "--", "-"}, "AND1   -> XY\nOUT1   -> XY\n", ""},
        {{"solve", "--outputs-only", "--", "-in.KYK"}, "OUT1   -> XY\n", ""},
        {{"table", "--", "--csv"}, "X Y | OUT1\n0 0 | 0\n0 1 | 0\n1 0 | 0\n1 1 | 1\n", ""},
        {{"table", "--csv", "--", "-"}, "X,Y,OUT1\n0,0,0\n0,1,0\n1,0,0\n1,1,1\n", ""},
        {{"render", "--size", "64x32", "--", "-in.KYK", "-out.png"}, "", "-out.png"},
        {{"render", "--", "-", "--values.png"}, "", "--values.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.back());
        const CliResult r = run_captured(k.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, k.out);
        EXPECT_EQ(r.err, "");
        if (!k.written.empty()) {
            EXPECT_FALSE(QImage(QString::fromStdString(k.written)).isNull());
        }
    }
    // After "--" an option is a file like any other.
    const CliResult r = run_captured({"solve", "--", "--outputs-only"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, MSG_FILE_UNREADABLE + std::string("\nlogikon-cli solve: --outputs-only: no such file\n"));
}

TEST_F(CommandOutput, FailuresNameTheCommandAndTheFile) {
    fs::create_directory(dir / "adir");
    fs::create_directory(dir / "adir.png");
    fs::create_symlink("/dev/null", dir / "null.png");
    TestFifo fifo((dir / "pipe.png").string());
    save_in_folder("ok.KYK", typical_circuit());
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"solve", "adir"}, 2, failure("solve", "adir", EISDIR)},
        {{"table", "pipe.png"}, 2, failure("table", "pipe.png", ENXIO)},
        {{"render", "pipe.png", "out.png"}, 2, failure("render", "pipe.png", ENXIO)},
        {{"render", "ok.KYK", "adir.png"}, 1, failure("render", "adir.png", EISDIR)},
        {{"render", "ok.KYK", "pipe.png"}, 1, failure("render", "pipe.png", ENXIO)},
        {{"render", "ok.KYK", "null.png"}, 1, failure("render", "null.png", ENXIO)},
        {{"report", "pipe.png", "out.pdf"}, 2, failure("report", "pipe.png", ENXIO)},
        {{"simplify", "adir"}, 2, failure("simplify", "adir", EISDIR)},
        {{"simplify", "pipe.png"}, 2, failure("simplify", "pipe.png", ENXIO)},
        // A target table is read as carefully as a circuit.
        {{"grade", "--table", "pipe.png", "ok.KYK"}, 2, failure("grade", "pipe.png", ENXIO)},
        {{"grade", "--table", "adir", "ok.KYK"}, 2, failure("grade", "adir", EISDIR)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[0] + " " + k.args[1] + " " + k.args.back());
        const CliResult r = fifo.returns_without_waiting([&] { return run_captured(k.args); });
        EXPECT_EQ(r.status, k.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, k.err);
    }
    EXPECT_TRUE(fifo.still_a_fifo());
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

// A disk that fills up while the image is written (the file size limit
// stands in for it): exit 1, the image that was there stays as it was, and
// no part of the new one is left anywhere.
TEST_F(CommandOutput, RenderOntoAFullDiskKeepsTheOldImage) {
    const std::string circuit = save_in_folder("c.KYK", worst_case_circuit());
    ASSERT_EQ(run_captured({"render", "--size", "64x32", circuit, "out.png"}).status, 0);
    const std::string old_image = slurp("out.png");
    ASSERT_LT(old_image.size(), 4000u);

    CliResult r;
    {
        const FileSizeLimit limit(4000);
        r = run_captured({"render", "--values", circuit, "out.png"});
    }

    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, failure("render", "out.png", EFBIG));
    EXPECT_EQ(slurp("out.png"), old_image);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"c.KYK", "out.png"}));
}

// Standard output that cannot take the result (a full device, a closed
// descriptor) is a failure with a message, not a silent success.
TEST_F(CommandOutput, LostStandardOutputExitsWithOne) {
    if (!have_binary()) GTEST_SKIP() << "logikon-cli not built";
    save_in_folder("and.KYK", typical_circuit());
    save_in_folder("big.KYK", worst_case_circuit());
    struct Case {
        std::string args;
        std::string redirection;
        std::string err;
    };
    const Case cases[] = {
        {"solve and.KYK", ">/dev/full", failure("solve", "standard output", ENOSPC)},
        {"solve big.KYK", ">/dev/full", failure("solve", "standard output", ENOSPC)},
        {"table --csv and.KYK", ">/dev/full", failure("table", "standard output", ENOSPC)},
        {"solve and.KYK", ">&-", failure("solve", "standard output", EBADF)},
        {"table and.KYK", ">&-", failure("table", "standard output", EBADF)},
        {"grade --expect OUT1=XY and.KYK", ">/dev/full", failure("grade", "standard output", ENOSPC)},
        {"grade --expect OUT1=XY --csv and.KYK", ">&-", failure("grade", "standard output", EBADF)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args + " " + k.redirection);
        std::string err;
        EXPECT_EQ(run_real(k.args, k.redirection, err), 1);
        EXPECT_EQ(err, k.err);
    }
    // The same commands into a file succeed.
    std::string err;
    EXPECT_EQ(run_real("solve big.KYK", ">/dev/null", err), 0);
    EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace logikon
