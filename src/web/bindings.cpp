// The engine as the page sees it (embind): one Engine over the main canvas,
// events in, the report out as JSON, file images as Uint8Array.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/kyk_file.h"
#include "web/html_canvas.h"
#include "web/simplification_view.h"
#include "web/web_session.h"

namespace logikon {

namespace {

// The host's number of the main canvas; the palette's pictures come after.
constexpr int MAIN_CANVAS_ID = 0;

std::vector<uint8_t> bytes_of(const std::string& data) {
    return std::vector<uint8_t>(data.begin(), data.end());
}

emscripten::val uint8_array(const std::vector<uint8_t>& bytes) {
    // A copy that outlives the engine's memory growing.
    return emscripten::val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), bytes.data()))
        .call<emscripten::val>("slice");
}

Answer answer_of(int code) {
    switch (code) {
        case 0:
            return Answer::Ok;
        case 1:
            return Answer::Yes;
        case 2:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

BooleanFunction function_of(int vars, int on, int dont_care) {
    BooleanFunction f;
    f.vars = static_cast<uint8_t>(vars & 0x0F);
    f.on = static_cast<uint16_t>(on & f.all_rows());
    f.dont_care = static_cast<uint16_t>(dont_care & f.all_rows() & ~f.on);
    return f;
}

class Engine {
public:
    Engine() : canvas_(MAIN_CANVAS_ID), session_(canvas_, &canvas_) {
        // Emscripten's file system starts with a mask that leaves a new
        // file unreadable, even to its writer; a desktop's usual one instead.
        ::umask(022);
    }

    void resize(double width, double height) {
        canvas_.set_size(width, height);
        session_.resize();
    }
    bool press(int button, int shift, double x, double y) {
        return session_.run([=](WebWindow& w) { w.press(button, shift, x, y); });
    }
    void move(double x, double y) {
        if (session_.pending()) return;
        session_.run_direct([=](WebWindow& w) { w.move(x, y); });
    }
    bool release(int button, int shift, double x, double y) {
        if (session_.pending()) return false;
        return session_.run([=](WebWindow& w) { w.release(button, shift, x, y); });
    }
    bool key(int code, int shift) {
        return session_.run([=](WebWindow& w) { w.key(code, shift); });
    }
    bool command(const std::string& name) {
        return session_.run([name](WebWindow& w) { w.command(name); });
    }
    bool choose_tool(int index) {
        return session_.run([=](WebWindow& w) { w.choose_tool(index); });
    }
    bool reply_answer(int code) {
        WebReply r;
        r.answer = answer_of(code);
        return session_.reply(r);
    }
    bool reply_value(bool confirmed, int value) {
        WebReply r;
        r.confirmed = confirmed;
        r.value = static_cast<int16_t>(value);
        return session_.reply(r);
    }
    // The name chosen in the save dialog, or a path of putFile; "" cancels.
    bool reply_path(const std::string& path, bool save) {
        WebReply r;
        if (!path.empty()) r.path = save ? session_.fresh_folder("saves") + "/" + path : path;
        return session_.reply(r);
    }
    void drop_pending() { session_.drop_pending(); }

    // A file the page was given (picker, drop) into a fresh folder: its path.
    std::string put_file(const std::string& name, const std::string& data) {
        const std::string path = session_.fresh_folder("opened") + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        return path;
    }
    emscripten::val read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return uint8_array(bytes);
    }
    bool open_dropped(const std::string& path) {
        return session_.run([path](WebWindow& w) { w.open_dropped(path); });
    }
    bool restore(const std::string& data, const std::string& file_name, bool changed) {
        return session_.window().restore(bytes_of(data), file_name, changed);
    }
    emscripten::val record_bytes() { return uint8_array(encode_circuit(session_.window().state().circuit)); }
    void draw_palette(int index, int canvas_id, double width, double height) {
        HtmlCanvas picture(canvas_id);
        picture.set_size(width, height);
        session_.window().draw_palette_picture(picture, index);
    }
    void redraw() { session_.window().redraw_canvas(); }
    // Every pointer move's frame drawn whole, without the still picture.
    void plain_frames(bool plain) { session_.window().set_still(plain ? nullptr : &canvas_); }
    std::string report() { return session_.report(); }
    std::string elements() const { return session_.elements(); }

    // The simplification view of output n of the circuit.
    std::string simplification(int output, bool exam) const {
        return simplification_json(session_.window().state().circuit, output, exam);
    }
    // A function given as its variables (VAR_ bits), on-set and don't-cares.
    std::string function_view(int vars, int on, int dont_care, const std::string& name, bool exam) const {
        return function_view_json(function_of(vars, on, dont_care), name, exam);
    }
    std::string check_answer(int vars, int on, int dont_care, const std::string& text, bool exam) const {
        return check_answer_json(function_of(vars, on, dont_care), text, exam);
    }
    std::string exercise(int variables, double seed) const {
        return exercise_json(variables, static_cast<uint64_t>(seed));
    }
    // A circuit built from the function with the gate set named as
    // logikon-cli build names it ("and-or-not", "nand", "nor", "any").
    bool build(int vars, int on, int dont_care, const std::string& gate_set) {
        GateSet gates = GateSet::and_or_not;
        if (!parse_gate_set(gate_set, gates)) return false;
        const BooleanFunction f = function_of(vars, on, dont_care);
        // It asks nothing: no scratch run first (the search may take a while).
        session_.run_direct([f, gates](WebWindow& w) { w.build_from(f, gates); });
        return true;
    }
    // loops: the masks of rows, comma-separated.
    std::string loops(int vars, int on, int dont_care, const std::string& masks) const {
        std::vector<uint16_t> rows;
        std::size_t at = 0;
        while (at < masks.size()) {
            std::size_t end = masks.find(',', at);
            if (end == std::string::npos) end = masks.size();
            rows.push_back(static_cast<uint16_t>(std::stoul(masks.substr(at, end - at))));
            at = end + 1;
        }
        return loops_json(function_of(vars, on, dont_care), rows);
    }

private:
    HtmlCanvas canvas_;
    WebSession session_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(logikon_engine) {
    emscripten::class_<Engine>("Engine")
        .constructor<>()
        .function("resize", &Engine::resize)
        .function("press", &Engine::press)
        .function("move", &Engine::move)
        .function("release", &Engine::release)
        .function("key", &Engine::key)
        .function("command", &Engine::command)
        .function("chooseTool", &Engine::choose_tool)
        .function("replyAnswer", &Engine::reply_answer)
        .function("replyValue", &Engine::reply_value)
        .function("replyPath", &Engine::reply_path)
        .function("dropPending", &Engine::drop_pending)
        .function("putFile", &Engine::put_file)
        .function("readFile", &Engine::read_file)
        .function("openDropped", &Engine::open_dropped)
        .function("restore", &Engine::restore)
        .function("recordBytes", &Engine::record_bytes)
        .function("drawPalette", &Engine::draw_palette)
        .function("redraw", &Engine::redraw)
        .function("plainFrames", &Engine::plain_frames)
        .function("report", &Engine::report)
        .function("elements", &Engine::elements)
        .function("simplification", &Engine::simplification)
        .function("functionView", &Engine::function_view)
        .function("checkAnswer", &Engine::check_answer)
        .function("exercise", &Engine::exercise)
        .function("loops", &Engine::loops)
        .function("build", &Engine::build);
}

}  // namespace logikon
