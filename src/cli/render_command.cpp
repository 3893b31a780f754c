#include <QByteArray>
#include <QImage>
#include <QString>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "circuit/circuit.h"
#include "circuit/solver.h"
#include "circuit/solver_culprits.h"
#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/stderr_sink.h"
#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "drawing/wires.h"
#include "files/file_access.h"
#include "files/kyk_file.h"
#include "raster/picture_export.h"

namespace logikon {

namespace {

constexpr const char* RENDER_USAGE =
    "usage: logikon-cli render [--size WxH] [--values] FILE.KYK OUT.png|OUT.svg|OUT.pdf\n";
constexpr const char* OPTION_SIZE = "--size";
constexpr const char* OPTION_VALUES = "--values";
constexpr const char* MSG_BAD_SIZE = "logikon-cli render: --size wants WxH, each side 1 to ";
constexpr const char* MSG_UNKNOWN_OPTION = "logikon-cli render: unknown option '";
constexpr const char* RENDER_COMMAND = "render";
constexpr const char* MSG_UNKNOWN_FORMAT = "logikon-cli render: the picture's name must end in .png, .svg or .pdf: ";
constexpr const char* MSG_SAME_AS_INPUT = "logikon-cli render: the picture would replace the circuit file: ";
constexpr const char* MSG_CANNOT_DRAW = ": could not make the picture";
constexpr const char* MSG_NO_MEMORY = ": not enough memory for a picture of ";

// Whether a picture of width x height pixels can be drawn: the canvas keeps
// two layers of its size while it draws. Tried before drawing, so that a
// picture too large for the memory (or for an address-space limit) is a
// message and not a crash.
bool picture_fits_in_memory(int width, int height) {
    QImage kept(width, height, QImage::Format_RGB32);
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    return !kept.isNull() && !layer.isNull();
}

// The main canvas on a 1920 x 1080 screen.
constexpr int DEFAULT_WIDTH = 1536;
constexpr int DEFAULT_HEIGHT = 648;
// Each side at most this many pixels: 16384 x 16384 is already a gigabyte.
constexpr int MAX_SIDE = 16384;

bool parse_side(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 1 && value <= MAX_SIDE;
}

// "WxH", both sides 1 to MAX_SIDE.
bool parse_size(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parse_side(text.substr(0, x), width) && parse_side(text.substr(x + 1), height);
}

}  // namespace

// Writes the main canvas as the program draws it (grid, then the circuit; no
// ghost) to a PNG, an SVG or a PDF page, by the output's extension; with --values the circuit is solved first and the
// values are shown as the show-values switch shows them.
int render_command(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool show_values = false;
    std::vector<std::string> files;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_ended) {
            files.push_back(arg);
        } else if (arg == OPTIONS_END) {
            options_ended = true;
        } else if (arg == OPTION_SIZE) {
            if (i + 1 >= args.size() || !parse_size(args[i + 1], width, height)) {
                err << MSG_BAD_SIZE << MAX_SIDE << "\n" << RENDER_USAGE;
                return 2;
            }
            ++i;
        } else if (arg == OPTION_VALUES) {
            show_values = true;
        } else if (!arg.empty() && arg[0] == '-') {
            err << MSG_UNKNOWN_OPTION << arg << "'\n" << RENDER_USAGE;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        err << RENDER_USAGE;
        return 2;
    }

    const std::optional<PictureFormat> format = picture_format_for(files[1]);
    if (!format) {
        err << MSG_UNKNOWN_FORMAT << files[1] << "\n" << RENDER_USAGE;
        return 2;
    }
    if (same_file(files[0], files[1])) {
        err << MSG_SAME_AS_INPUT << files[1] << "\n";
        return 1;
    }

    StderrSink sink(err);
    CIRCUIT_DATA record;
    reset_circuit(record);
    if (!load_circuit(files[0], record, sink, command_label(RENDER_COMMAND))) return 2;

    // A circuit the solver refuses is drawn all the same, with the
    // variables' values only; the exit status tells of the refusal.
    // The values come from the values-only solve: a legal circuit whose
    // expressions grow too long is drawn with its values all the same. An
    // output with nothing wired in has none, and is a problem as in solve.
    bool circuit_solved = false;
    bool refused = false;
    if (show_values) {
        circuit_solved = solve_values(record, sink) == SolveStatus::solved;
        refused = !circuit_solved;
        if (const int out_slot = first_unwired_output(record); circuit_solved && out_slot >= 0) {
            sink.show_message(
                MSG_PROBLEM_AT + kind_name(record.kind[out_slot]) + std::to_string(record.elem_number[out_slot]),
                Icon::Warning);
            refused = true;
        }
    }

    if (*format == PictureFormat::Png && !picture_fits_in_memory(width, height)) {
        err << command_label(RENDER_COMMAND) << ' ' << files[1] << MSG_NO_MEMORY << width << 'x' << height
            << " pixels\n";
        return 1;
    }
    const PictureScene scene = [&](Canvas& canvas) {
        SceneView view;
        view.circuit_solved = circuit_solved;
        view.show_values = show_values;
        draw_scene_picture(canvas, record, view);
    };
    const QByteArray bytes =
        encode_picture(*format, width, height, scene, std::filesystem::path(files[0]).filename().string());
    if (bytes.isEmpty()) {
        err << command_label(RENDER_COMMAND) << ' ' << files[1] << MSG_CANNOT_DRAW << "\n";
        return 1;
    }
    // Whole or not at all: a failed write leaves an older picture as it was.
    if (!write_output_file(files[1], bytes.constData(), static_cast<std::size_t>(bytes.size()), RENDER_COMMAND, err)) {
        return 1;
    }
    return refused ? 1 : 0;
}

}  // namespace logikon
