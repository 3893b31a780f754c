// logikon-cli render: the format by the output's extension, and failures
// that leave nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "drawing/geometry.h"
#include "drawing/wires.h"
#include "raster/image_canvas.h"
#include "support/circuit_builder.h"
#include "support/file_size_limit.h"
#include "support/picture_difference.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 1536;
constexpr int HEIGHT = 648;

QImage svg_rendered(const fs::path& path) {
    QSvgRenderer renderer(QString::fromStdString(path.string()));
    // The size is given in millimetres at 96 dots per inch, which Qt reads
    // at 90; the view box is in canvas pixels.
    QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The PDF's first page as poppler draws it at 96 dots per inch.
QImage pdf_rendered(const fs::path& path) {
    const fs::path stem = path.parent_path() / "page";
    const std::string command = "pdftoppm -r 96 -png -singlefile '" + path.string() + "' '" + stem.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    QImage image(QString::fromStdString(stem.string() + ".png"));
    fs::remove(stem.string() + ".png");
    return image.convertToFormat(QImage::Format_RGB32);
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The real executable through the shell, with a prefix (a limit, another
// user); returns the exit status, or -1 when it did not exit.
int run_executable(const std::string& prefix, const std::vector<std::string>& args, const fs::path& err_file) {
    std::string command = prefix + " '" LOGIKON_CLI_PATH "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>'" + err_file.string() + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class RenderFormats : public CliFolderTest {
protected:
    static CliResult render(std::vector<std::string> args) {
        args.insert(args.begin(), "render");
        return run_captured(args);
    }
};

TEST_F(RenderFormats, TheExtensionInAnyCaseChoosesTheFormat) {
    const CIRCUIT_DATA c = typical_circuit();
    const QImage expected = main_canvas(c, WIDTH, HEIGHT, false, false);
    const int ink = inked_pixels(expected);
    struct Case {
        const char* name;
        const char* head;  // the file's first bytes
        QImage (*back)(const fs::path&);
    };
    const Case cases[] = {
        {"out.png", "\x89PNG", [](const fs::path& p) { return QImage(QString::fromStdString(p.string())); }},
        {"OUT.PNG", "\x89PNG", [](const fs::path& p) { return QImage(QString::fromStdString(p.string())); }},
        {"out.svg", "<?xml", svg_rendered},
        {"Out.Svg", "<?xml", svg_rendered},
        {"out.pdf", "%PDF", pdf_rendered},
        {"OUT.PDF", "%PDF", pdf_rendered},
    };
    const std::string circuit = save_in_folder("circuit.KYK", c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const fs::path out = dir / k.name;
        const CliResult r = render({circuit, out.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(slurp(out).rfind(k.head, 0), 0u);
        const QImage back = k.back(out).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), QSize(WIDTH, HEIGHT));
        EXPECT_LT(compare_pictures(expected, back).out_of_place, ink / 100);
        fs::remove(out);
    }
}

// The PDF's labels are text, its fonts embedded.
TEST_F(RenderFormats, PdfLabelsAreTextInEmbeddedFonts) {
    const fs::path out = dir / "out.pdf";
    ASSERT_EQ(render({save_in_folder("circuit.KYK", typical_circuit()), out.string()}).status, 0);
    const fs::path text = dir / "out.txt";
    ASSERT_EQ(std::system(("pdftotext '" + out.string() + "' '" + text.string() + "'").c_str()), 0);
    const std::string words = slurp(text);
    for (const char* label : {"AND1", "OUT1", "X", "Y"}) EXPECT_NE(words.find(label), std::string::npos) << label;
    expect_fonts_embedded(out, dir / "fonts.txt");
}

TEST_F(RenderFormats, AnyOtherExtensionIsAUsageError) {
    const std::string circuit = save_in_folder("circuit.KYK", typical_circuit());
    for (const char* name : {"out.jpg", "out", "out.png.bak", "outpng", "out.svgz"}) {
        SCOPED_TRACE(name);
        const CliResult r = render({circuit, (dir / name).string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: logikon-cli render"), std::string::npos);
        EXPECT_EQ(names_in(dir), std::set<std::string>{"circuit.KYK"});
    }
}

// A render that fails exits with 1 and the reason, leaves no file behind and
// keeps the picture that was there.
TEST_F(RenderFormats, FailuresLeaveNothingBehind) {
    // A circuit file named as a picture may be named as the output.
    const std::string circuit = save_in_folder("circuit.pdf", typical_circuit());
    const std::string circuit_bytes = slurp(circuit);
    ::chmod(dir.c_str(), 0755);
    ::chmod(circuit.c_str(), 0644);
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const fs::path err = dir / "err.txt";
    // Another user where the tests run as root, who may write anywhere.
    const std::string other_user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    struct Case {
        const char* name;
        std::string prefix;
        std::string out;
        const char* reason;
    };
    const Case cases[] = {
        {"the circuit file itself", "", circuit, "would replace the circuit file"},
        {"the circuit file by another name", "", (dir / "locked" / ".." / "circuit.pdf").string(),
         "would replace the circuit file"},
        {"a folder that cannot be written", other_user, (locked / "out.png").string(), ": Permission denied\n"},
    };
    std::ofstream(dir / "kept.pdf") << "an older picture";
    ::chmod(locked.c_str(), 0555);
    const std::set<std::string> before = names_in(dir);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int status = run_executable(k.prefix, {"render", circuit, k.out}, err);
        EXPECT_EQ(status, 1);
        const std::string message = slurp(err);
        EXPECT_NE(message.find(k.reason), std::string::npos) << message;
        fs::remove(err);
        EXPECT_EQ(names_in(dir), before);
        EXPECT_TRUE(fs::is_empty(locked));
        EXPECT_EQ(slurp(circuit), circuit_bytes);
        EXPECT_EQ(slurp(dir / "kept.pdf"), "an older picture");
    }
    ::chmod(locked.c_str(), 0755);
}

// A disk that fills up while a drawing or a report is written (the file
// size limit stands in for it): exit 1 with the reason, the file that was
// there stays as it was, and nothing else is left.
TEST_F(RenderFormats, SvgPdfAndReportOntoAFullDiskKeepTheOldFile) {
    const std::string circuit = save_in_folder("c.KYK", worst_case_circuit());
    for (const std::vector<std::string>& args : {std::vector<std::string>{"render", circuit, "kept.svg"},
                                                 {"render", circuit, "kept.pdf"},
                                                 {"report", circuit, "kept.pdf"}}) {
        SCOPED_TRACE(args[0] + " " + args[2]);
        const fs::path kept = dir / args[2];
        std::ofstream(kept) << "an older file";
        std::vector<std::string> in_folder = args;
        in_folder[2] = kept.string();
        CliResult r;
        {
            const FileSizeLimit limit(2000);
            r = run_captured(in_folder);
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(kept.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::strerror(EFBIG)), std::string::npos) << r.err;
        EXPECT_EQ(slurp(kept), "an older file");
        EXPECT_EQ(names_in(dir), (std::set<std::string>{"c.KYK", args[2]}));
        fs::remove(kept);
    }
}

}  // namespace
}  // namespace logikon
