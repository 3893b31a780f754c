// What the command line tests share: a private folder for the files they
// write, and a command run into string streams.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "circuit/message_sink.h"
#include "cli/commands.h"
#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "drawing/wires.h"
#include "files/kyk_file.h"
#include "raster/image_canvas.h"
#include "support/recording_sink.h"

namespace logikon {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// The logikon-cli executable of this build; empty when there is none.
inline std::string cli_binary() {
    if (const char* env = std::getenv("LOGIKON_CLI")) return env;
#ifdef LOGIKON_CLI_PATH
    return LOGIKON_CLI_PATH;
#else
    // The build puts tests/cli/cli_tests and src/cli/logikon-cli side by side.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (self.parent_path().parent_path().parent_path() / "src" / "cli" / "logikon-cli").string();
#endif
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline CliResult run_captured(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = run_cli(args, out, err);
    return {status, out.str(), err.str()};
}

// The first words of the lines under a heading of a help text ("Options:")
// up to the next empty line, of the lines that begin with prefix.
inline std::vector<std::string> section_names(const std::string& help, const std::string& heading,
                                              const std::string& prefix) {
    std::vector<std::string> names;
    std::istringstream lines(help);
    std::string line;
    bool in_section = false;
    while (std::getline(lines, line)) {
        if (line == heading) {
            in_section = true;
        } else if (line.empty()) {
            in_section = false;
        } else if (in_section && line.rfind(prefix, 0) == 0) {
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return names;
}

// The option names ("--size") in the Options section of a command's help;
// "--", which ends the options of every command, is none.
inline std::vector<std::string> listed_options(const std::string& help) {
    std::vector<std::string> names = section_names(help, "Options:", "  --");
    std::erase(names, "--");
    return names;
}

// The command names in the Commands section of logikon-cli --help.
inline std::vector<std::string> listed_commands(const std::string& help) {
    return section_names(help, "Commands:", "  ");
}

// The main canvas as the program draws it: the scene's picture, with no
// tool chosen and nothing marked.
inline QImage main_canvas(const CIRCUIT_DATA& c, int w, int h, bool solved, bool show_values) {
    ImageCanvas canvas(w, h);
    SceneView view;
    view.circuit_solved = solved;
    view.show_values = show_values;
    draw_scene_picture(canvas, c, view);
    return canvas.persistent_image().convertToFormat(QImage::Format_RGB32);
}

// Every font pdffonts lists for the PDF is embedded ("yes" in its emb
// column), and there is at least one; scratch holds pdffonts' table.
inline void expect_fonts_embedded(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    ASSERT_EQ(std::system(("pdffonts '" + pdf.string() + "' >'" + scratch.string() + "'").c_str()), 0);
    std::ifstream lines(scratch);
    std::string line;
    std::getline(lines, line);
    const std::size_t emb = line.find("emb");
    ASSERT_NE(emb, std::string::npos) << line;
    std::getline(lines, line);
    int listed = 0;
    while (std::getline(lines, line)) {
        ++listed;
        EXPECT_EQ(line.substr(emb, 3), "yes") << line;
    }
    EXPECT_GT(listed, 0);
}

// A fixture with a fresh temporary folder, removed after each test.
class CliFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "logikon-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string save_in_folder(const std::string& name, const CIRCUIT_DATA& c) {
        const std::string path = (dir / name).string();
        RecordingSink sink;
        EXPECT_TRUE(save_circuit(path, c, sink));
        return path;
    }
    std::string bytes_in_folder(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path dir;
};

}  // namespace logikon
