// logikon-cli timing: the waveforms of a circuit's gates and outputs through
// one change of its variables, and the glitches of its outputs.
#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/timing.h"
#include "circuit/truth_table.h"
#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/grade_report.h"
#include "cli/stderr_sink.h"
#include "files/kyk_file.h"

namespace logikon {

namespace {

// Parses the command's options, loads one circuit, runs simulate_timing on it and prints the
// result as aligned text or JSON. timing_command drives everything: read_delays fills the
// GateDelays while the arguments are being scanned, and read_row can turn FROM and TO into row
// numbers only after the circuit is loaded, because the circuit's variables fix how many bits they
// need. The print functions take only the finished TimingRun and the variable names, and turn rows
// back into bits. Helpers that can fail put their reason in a message string, and timing_command
// prints it and picks the exit code.
constexpr const char* TIMING_COMMAND = "timing";
constexpr const char* TIMING_USAGE = "usage: logikon-cli timing [--delays KIND=N,...] [--json] FILE.KYK FROM TO\n";
constexpr const char* TIMING_PREFIX = "logikon-cli timing: ";
constexpr const char* LABEL_STEP = "step";
constexpr const char* LABEL_GLITCHES = "glitches: ";
constexpr const char* NO_GLITCHES = "none";
constexpr const char* NO_VARIABLES_LINE = "no variables";

// Returns 2, the exit code for bad arguments, so a caller can print and leave in one return
// statement. An empty message prints the usage line alone.
int timing_usage_error(std::ostream& err, const std::string& message) {
    if (!message.empty()) err << TIMING_PREFIX << message << '\n';
    err << TIMING_USAGE;
    return 2;
}

// "AND=2,NOT=0": gate kinds (any case) with their delays, 0 to MAX_GATE_DELAY.
bool read_delays(const std::string& text, GateDelays& delays, std::string& message) {
    // One flag per kind code, so a repeated kind is refused instead of the later value silently
    // winning. Kinds that are not listed keep the delay GateDelays came with.
    std::vector<bool> given(delays.by_kind.size(), false);
    std::size_t at = 0;
    // The <= lets an empty piece at the very end through as an item: both an empty text and the
    // trailing comma in "AND=2," reach the KIND=N check below and are refused.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        const std::size_t equals = item.find('=');
        std::string kind = item.substr(0, equals);
        // Only ASCII a to z are raised, independent of the locale, so "nand" matches the name
        // kind_name gives.
        for (char& c : kind) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        int code = -1;
        // The code found here is also the index into by_kind and given; -1 stays when no kind has
        // this name.
        for (int k = 0; k < static_cast<int>(delays.by_kind.size()); ++k) {
            if (kind_name(kind_from_code(k)) == kind) code = k;
        }
        if (equals == std::string::npos || code < 0) {
            message = "--delays: '" + item + "' is not KIND=N with KIND one of NOT AND OR XOR XNOR NAND NOR";
            return false;
        }
        const std::string number = item.substr(equals + 1);
        int value = -1;
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole text after the '=' has to be consumed: "2x" parses as 2 but leaves ptr short
        // of the end, and a number too large for int sets ec. from_chars accepts a minus sign,
        // hence the separate test for values below 0.
        if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || value < 0 ||
            value > MAX_GATE_DELAY) {
            message = "--delays: the delay of " + kind + " must be a whole number from 0 to " +
                      std::to_string(MAX_GATE_DELAY);
            return false;
        }
        if (given[static_cast<std::size_t>(code)]) {
            message = "--delays: " + kind + " is given twice";
            return false;
        }
        given[static_cast<std::size_t>(code)] = true;
        delays.by_kind[static_cast<std::size_t>(code)] = value;
        if (end == text.size()) break;
        at = end + 1;
    }
    return true;
}

// "X Y Z".
std::string joined_names(const std::vector<std::string>& vars) {
    std::string names;
    for (const std::string& v : vars) {
        if (!names.empty()) names += ' ';
        names += v;
    }
    return names;
}

// A row from its bits over the variables, the first the most significant.
bool read_row(const std::string& what, const std::string& bits, const std::vector<std::string>& vars, int& row,
              std::string& message) {
    // With no variables the only accepted text is the empty one, which passes both checks and
    // gives row 0.
    row = 0;
    const bool only_bits = bits.find_first_not_of("01") == std::string::npos;
    if (!only_bits || bits.size() != vars.size()) {
        const std::string names = joined_names(vars);
        message = what + " '" + bits + "' must be " + std::to_string(vars.size()) + " bits, one for each of " +
                  (names.empty() ? std::string("no variables") : names);
        return false;
    }
    // Each bit doubles what came before it: "101" goes 1, 2, 5. bits_of and json_bits undo this,
    // so all three must keep the same bit order.
    for (const char c : bits) row = row * 2 + (c == '1');
    return true;
}

// Pads on the right with spaces; a name already at or over the width comes back uncut.
std::string padded_name(const std::string& name, std::size_t width) {
    std::string s = name;
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Walks from the highest of the n bits down: row 5 with n = 3 shifts by 2, 1 and 0 and gives
// "101". Leading zeros are kept, so the result has one digit per variable.
std::string bits_of(int row, std::size_t n) {
    std::string s;
    for (std::size_t k = 0; k < n; ++k) s += ((row >> (n - 1 - k)) & 1) ? '1' : '0';
    return s;
}

// Every kind other than static_glitch is worded "dynamic". Both the text and the JSON form take
// their word from here.
const char* glitch_word(GlitchKind kind) {
    return kind == GlitchKind::static_glitch ? "static" : "dynamic";
}

void print_timing_text(std::ostream& out, const TimingRun& run, const std::vector<std::string>& vars) {
    const std::string names = vars.empty() ? std::string(NO_VARIABLES_LINE) : joined_names(vars);
    out << names << ": " << bits_of(run.from_row, vars.size()) << " -> " << bits_of(run.to_row, vars.size()) << ", "
        << run.steps << (run.steps == 1 ? " step" : " steps") << '\n';
    // The name column fits the longest of the "step" label and all signal names, plus two spaces:
    // a longest name of six characters gives a width of 8.
    std::size_t width = std::string(LABEL_STEP).size();
    for (const auto* list : {&run.variables, &run.elements}) {
        for (const TimingSignal& s : *list) width = std::max(width, s.name.size());
    }
    width += 2;
    // Each column as wide as the step's number.
    std::vector<std::size_t> columns;
    std::string line = padded_name(LABEL_STEP, width);
    // Runs up to and including run.steps, so 3 steps give the four columns 0 to 3. Signal values
    // are looked up against these columns by index, so a signal may not hold more than run.steps +
    // 1 values.
    for (int t = 0; t <= run.steps; ++t) {
        const std::string number = std::to_string(t);
        columns.push_back(number.size());
        if (t) line += ' ';
        line += number;
    }
    out << line << '\n';
    for (const auto* list : {&run.variables, &run.elements}) {
        for (const TimingSignal& s : *list) {
            line = padded_name(s.name, width);
            for (std::size_t t = 0; t < s.values.size(); ++t) {
                line += t ? " " : "";
                // From step 10 on the header numbers have two digits, so a value "1" is padded to
                // "1 " to stay under its number.
                line += padded_name(std::to_string(s.values[t]), columns[t]);
            }
            // Drops the padding left after the last value, which would otherwise end the line in
            // spaces.
            line.erase(line.find_last_not_of(' ') + 1);
            out << line << '\n';
        }
    }
    std::string glitches;
    for (const TimingGlitch& g : run.glitches) {
        if (!glitches.empty()) glitches += ", ";
        glitches += g.name;
        glitches += ' ';
        glitches += glitch_word(g.kind);
    }
    out << LABEL_GLITCHES << (glitches.empty() ? NO_GLITCHES : glitches) << '\n';
}

// The same bit order as bits_of, as an array of numbers: row 5 with n = 3 gives [1,0,1], and no
// variables give [].
std::string json_bits(int row, std::size_t n) {
    std::string s = "[";
    for (std::size_t k = 0; k < n; ++k) {
        if (k) s += ',';
        s += ((row >> (n - 1 - k)) & 1) ? '1' : '0';
    }
    return s + "]";
}

// Writes one object on one line. Unlike the text form, "signals" holds only the elements; the
// variables appear through "vars", "from" and "to", whose arrays share one order. No quotes are
// written around names here, as json_string has to supply them.
void print_timing_json(std::ostream& out, const TimingRun& run, const std::vector<std::string>& vars) {
    out << "{\"vars\":[";
    for (std::size_t k = 0; k < vars.size(); ++k) out << (k ? "," : "") << json_string(vars[k]);
    out << "],\"from\":" << json_bits(run.from_row, vars.size()) << ",\"to\":" << json_bits(run.to_row, vars.size())
        << ",\"steps\":" << run.steps << ",\"signals\":[";
    for (std::size_t i = 0; i < run.elements.size(); ++i) {
        const TimingSignal& s = run.elements[i];
        out << (i ? "," : "") << "{\"name\":" << json_string(s.name) << ",\"values\":[";
        for (std::size_t t = 0; t < s.values.size(); ++t) out << (t ? "," : "") << s.values[t];
        out << "]}";
    }
    out << "],\"glitches\":[";
    for (std::size_t i = 0; i < run.glitches.size(); ++i) {
        out << (i ? "," : "") << "{\"name\":" << json_string(run.glitches[i].name) << ",\"kind\":\""
            << glitch_word(run.glitches[i].kind) << "\"}";
    }
    out << "]}\n";
}

}  // namespace

// Runs the circuit of the file through the change FROM -> TO and prints
// every signal step by step and the outputs' glitches.
int timing_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Exit codes: 2 for bad arguments, a file that does not load or a bad row; 1 when the
    // simulation or the writing of the output fails; 0 otherwise, whether or not glitches were
    // found.
    bool json = false;
    bool delays_given = false;
    GateDelays delays;
    std::vector<std::string> positional;
    bool options_ended = false;
    std::string message;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options may stand before, between or after the three positionals. An empty argument and
        // a lone "-" count as positionals, and so does everything after OPTIONS_END, which lets a
        // file name start with a dash.
        if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
            positional.push_back(arg);
        } else if (arg == OPTIONS_END) {
            options_ended = true;
        } else if (arg == "--json") {
            // Repeating --json changes nothing, while a second --delays is an error even if it
            // names other kinds.
            json = true;
        } else if (arg == "--delays" || arg.rfind("--delays=", 0) == 0) {
            if (delays_given) return timing_usage_error(err, "option '--delays' given twice");
            delays_given = true;
            std::string value;
            if (arg == "--delays") {
                if (i + 1 >= args.size()) return timing_usage_error(err, "option '--delays' needs a value");
                // Takes the next argument whatever it looks like and steps i past it, so it is not
                // read again as an option or positional.
                value = args[++i];
            } else {
                value = arg.substr(std::string("--delays=").size());
            }
            if (!read_delays(value, delays, message)) return timing_usage_error(err, message);
        } else {
            return timing_usage_error(err, "unknown option '" + arg + "'");
        }
    }
    if (positional.size() != 3) return timing_usage_error(err, "");

    StderrSink sink(err);
    CIRCUIT_DATA record;
    reset_circuit(record);
    if (!load_circuit(positional[0], record, sink, command_label(TIMING_COMMAND))) return 2;
    // The order of these names decides which bit of FROM and TO belongs to which variable, and the
    // same list labels the output.
    const std::vector<std::string> vars = collect_columns(record).var_names;
    int from = 0;
    int to = 0;
    // The || stops at the first bad row, so message describes FROM when both are wrong.
    if (!read_row("FROM", positional[1], vars, from, message) || !read_row("TO", positional[2], vars, to, message)) {
        err << TIMING_PREFIX << positional[0] << ": " << message << '\n';
        return 2;
    }
    TimingRun run;
    if (!simulate_timing(record, from, to, delays, sink, run)) return 1;
    // The report is put together in memory and handed to out in one piece, after which
    // standard_output_written decides between 0 and 1.
    std::ostringstream text;
    if (json) {
        print_timing_json(text, run, vars);
    } else {
        print_timing_text(text, run, vars);
    }
    out << text.str();
    return standard_output_written(out, TIMING_COMMAND, err) ? 0 : 1;
}

}  // namespace logikon
