// logikon-cli render end to end, on circuit files the tests write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "cli/commands.h"
#include "cli_fixture.h"
#include "drawing/geometry.h"
#include "drawing/wires.h"
#include "files/kyk_file.h"
#include "raster/image_canvas.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// Tests run the command inside this process through run() and look at the picture it leaves at
// png. Nothing creates that file beforehand, so its absence shows that a run wrote nothing.
class RenderCommand : public CliFolderTest {
protected:
    // The base class sets up first, before dir is used to build the path.
    void SetUp() override {
        CliFolderTest::SetUp();
        png = (dir / "out.png").string();
    }

    // The default name is the same on every call, so a second circuit in one test replaces the
    // first unless it is given a name.
    std::string write_circuit(const CIRCUIT_DATA& c, const std::string& name = "circuit.KYK") {
        return save_in_folder(name, c);
    }
    std::string write_bytes(const std::vector<uint8_t>& bytes, const std::string& name = "bytes.KYK") {
        return bytes_in_folder(name, bytes);
    }
    // Takes the arguments by value, since the command name is inserted in front of them.
    static CliResult run(std::vector<std::string> args) {
        args.insert(args.begin(), "render");
        return run_captured(args);
    }
    // Reads the file again on each call. A missing or unreadable file gives a null image of size
    // 0x0, which fails the size checks.
    QImage written() const { return QImage(QString::fromStdString(png)); }

    std::string png;
};

// Both images are brought to one format first, because QImage's comparison also looks at the
// format and a file may load in another one than the canvas uses.
bool same_pixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Two variables are set to 1 so that the picture has values to show.
CIRCUIT_DATA typical_with_values() {
    CIRCUIT_DATA c = typical_circuit();
    set_variable_value(c, KIND_X, 1);
    set_variable_value(c, KIND_Y, 1);
    return c;
}

TEST_F(RenderCommand, WritesTheMainCanvasAtTheDefaultSize) {
    const CIRCUIT_DATA c = typical_circuit();
    const CliResult r = run({write_circuit(c), png});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const QImage image = written();
    // Checked before the pixels, so that a wrong size or an unreadable file is reported as such.
    ASSERT_EQ(image.size(), QSize(1536, 648));
    EXPECT_TRUE(same_pixels(image, main_canvas(c, 1536, 648, false, false)));
    // The comparison above relies on main_canvas for the expected picture; this colour is written
    // out and does not. The alpha bits are forced on because qRgb gives an opaque colour.
    EXPECT_EQ(image.pixel(384, 5) | 0xFF000000u, qRgb(100, 150, 160));
}

TEST_F(RenderCommand, WritesTheRequestedSize) {
    const std::string file = write_circuit(typical_circuit());
    // Each size differs from the one before. All runs write to the same path, so a picture left
    // over from the previous round would fail the check.
    for (auto [text, size] : {std::pair{"300x200", QSize(300, 200)}, std::pair{"1x1", QSize(1, 1)},
                              std::pair{"3072x1296", QSize(3072, 1296)}}) {
        SCOPED_TRACE(text);
        const CliResult r = run({"--size", text, file, png});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(written().size(), size);
    }
    // Options may follow the files.
    ASSERT_EQ(run({file, png, "--size", "64x32"}).status, 0);
    EXPECT_EQ(written().size(), QSize(64, 32));
}

// A circuit the solver refuses is drawn all the same, with its message and
// exit status 1.
TEST_F(RenderCommand, ValuesShowAsTheSolveCommandLeavesThem) {
    struct Case {
        const char* name;
        CIRCUIT_DATA circuit;
        // Sets the expected exit status and also the flag given to main_canvas for the expected
        // picture.
        bool solved;
        std::string err;
    };
    CIRCUIT_DATA unwired = typical_with_values();
    // Removes the second input of link 0, which the solver reports as a problem at AND1.
    unwired.link_in[0][1] = -1;
    const Case cases[] = {
        {"solved: every value", typical_with_values(), true, ""},
        {"solver failed: the variables' values only", unwired, false, std::string(MSG_PROBLEM_AT) + "AND1\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const CliResult r = run({"--values", "--size", "800x400", write_circuit(k.circuit), png});
        ASSERT_EQ(r.status, k.solved ? 0 : 1);
        EXPECT_EQ(r.err, k.err);
        // The expected picture comes from solving a copy here. The copy is drawn even when the
        // solver fails, in the state the solver left it.
        CIRCUIT_DATA solved = k.circuit;
        RecordingSink sink;
        solve_circuit(solved, sink);
        EXPECT_TRUE(same_pixels(written(), main_canvas(solved, 800, 400, k.solved, true)));
        // The opposite flag must give a different picture; otherwise the match above would say
        // nothing about which values are shown.
        EXPECT_FALSE(same_pixels(written(), main_canvas(solved, 800, 400, !k.solved, true)));
    }
}

TEST_F(RenderCommand, UsageErrorsExitWithTwoAndWriteNothing) {
    const std::string file = write_circuit(typical_circuit());
    // In the fourth case the file name is taken as the size and refused. The size 20000x10 is well
    // formed but still refused, while 3072x1296 is accepted in the test above.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {file},
        {file, png, "extra.png"},
        {"--size", file, png},
        {file, png, "--size"},
        {"--size", "100", file, png},
        {"--size", "0x5", file, png},
        {"--size", "x5", file, png},
        {"--size", "5x", file, png},
        {"--size", "-5x5", file, png},
        {"--size", "5x5x5", file, png},
        {"--size", "20000x10", file, png},
        {"--colour", file, png},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: logikon-cli render"), std::string::npos);
        // No case may create the file, so one path serves for all of them.
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(RenderCommand, UnreadableFilesExitWithTwoAndTheirMessage) {
    // Starts from a valid file and changes a single byte, so the refusal comes from that byte and
    // not from the length.
    std::vector<uint8_t> damaged = encode_circuit(typical_circuit());
    damaged[2] = 12;  // an element of kind 12
    // Three failures: bad content, a file of one byte and no file. The second gets its own name
    // because all the paths are made before the loop starts.
    for (const std::string& path :
         {write_bytes(damaged), write_bytes({0}, "one.KYK"), (dir / "missing.KYK").string()}) {
        SCOPED_TRACE(path);
        const CliResult r = run({path, png});
        EXPECT_EQ(r.status, 2);
        // The engine's message comes first, then a line with the command and the path. The reason
        // after the path is left open, as it differs between the cases.
        EXPECT_EQ(r.err.rfind(std::string(MSG_FILE_UNREADABLE) + "\nlogikon-cli render: " + path + ": ", 0), 0u)
            << r.err;
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(RenderCommand, AnImageThatCannotBeWrittenExitsWithOne) {
    const std::string file = write_circuit(typical_circuit());
    // The folder is not created, so opening the file fails with ENOENT, whose text the message
    // must end with.
    const std::string out = (dir / "no-such-folder" / "out.png").string();
    const CliResult r = run({file, out});
    // A failed write gives 1, whereas an unreadable input gives 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "logikon-cli render: " + out + ": " + std::strerror(ENOENT) + "\n");
}

TEST_F(RenderCommand, ExtremePositionsRender) {
    // Values close to the largest double, the smallest one above zero in size, and whole numbers
    // far outside the range of int, which a plain conversion to int could not hold.
    const double extremes[] = {1e308, -1e308, 1e-300, -4.9e-324, 1e17, -1e17, 123456.789, 1.7e308};
    CIRCUIT_DATA c = worst_case_circuit();
    int k = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Moves the used elements in every third slot and leaves the others, so ordinary and
        // extreme positions meet in one picture.
        if (!c.elem_used[i] || i % 3 != 0) continue;
        // The second coordinate is taken three places further on, wrapping at 8. For k = 6 the
        // pair is 123456.789 and, from index 9 % 8 = 1, -1e308.
        c.pos[i] = {extremes[k % 8], extremes[(k + 3) % 8]};
        ++k;
    }
    const CliResult r = run({"--values", "--size", "320x160", write_circuit(c), png});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(written().size(), QSize(320, 160));
}

// Bytes changed at random in the largest circuit's file: whatever the reader
// accepts renders.
TEST_F(RenderCommand, EveryFileThatLoadsRenders) {
    const std::vector<uint8_t> original = encode_circuit(worst_case_circuit());
    // A fixed seed repeats the same changes with a given standard library; the distributions may
    // give other numbers with another one.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::size_t> offset(0, original.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int rendered = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<uint8_t> bytes = original;
        // One to six bytes are drawn, six in round 5. Fewer may change, since an offset can come
        // twice or a byte can get its old value.
        for (int n = 0; n < 1 + round % 6; ++n) bytes[offset(rng)] = static_cast<uint8_t>(byte(rng));
        CIRCUIT_DATA probe;
        // Bytes the reader refuses are skipped. The decoded circuit itself is not used.
        if (!decode_circuit(bytes, probe)) continue;
        const CliResult r = run({"--values", "--size", "160x80", write_bytes(bytes), png});
        // A changed circuit may load and yet not solve, which gives status 1 with a message. A
        // failure without a message, or status 2, fails the test.
        EXPECT_EQ(r.status, r.err.empty() ? 0 : 1) << "round " << round << ": " << r.err;
        ++rendered;
    }
    // Guards against a run in which nearly every file was refused and almost nothing was tested.
    EXPECT_GT(rendered, 10);
}

// The real executable with no display at all: no platform chosen, no X or
// Wayland server named.
TEST_F(RenderCommand, RealExecutableNeedsNoDisplay) {
#ifdef LOGIKON_CLI_PATH
    const std::string binary = LOGIKON_CLI_PATH;
#else
    const std::string binary;
#endif
    // Without a built executable the test is skipped, not failed; an undefined LOGIKON_CLI_PATH
    // leaves the path empty and ends here too.
    if (binary.empty() || ::access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "logikon-cli not built";
    const CIRCUIT_DATA c = typical_circuit();
    const std::string err = (dir / "stderr.txt").string();
    // The variables are removed for the child alone, so a display or platform set where the tests
    // run cannot help it.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + binary + "' render '" +
                                write_circuit(c) + "' '" + png + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    // WEXITSTATUS has a meaning only if the process exited normally, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream in(err);
    // Stderr must be empty, so even a warning printed by Qt fails the test.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
    // The separate process must draw the same pixels as main_canvas does inside the test.
    EXPECT_TRUE(same_pixels(written(), main_canvas(c, 1536, 648, false, false)));
}

}  // namespace
}  // namespace logikon
