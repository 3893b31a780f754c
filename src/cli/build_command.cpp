// logikon-cli build: a circuit built from functions (expressions, a minterm
// list, a target table or every output of a circuit) in AND-OR-NOT,
// NAND-only, NOR-only or the fewest gates, laid out on the grid, checked by
// the solver and written as a circuit file.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/grading.h"
#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/grade_files.h"
#include "cli/grade_report.h"
#include "cli/stderr_sink.h"
#include "files/kyk_file.h"
#include "logic/boolean_function.h"
#include "logic/expression_parser.h"
#include "synthesis/synthesis.h"

namespace logikon {

namespace {

// Printed under each usage error of this command. The text that build --help prints is a separate
// string, build's row of COMMANDS in cli.cpp, so an option that is added or renamed here has to
// change there too.
constexpr const char* BUILD_USAGE =
    "usage: logikon-cli build [--gates and-or-not|nand|nor|any] [--form sop|pos] [--cover N] [--json]\n"
    "                         [--structural] (--expr [OUTn=]EXPR ... | --vars V --minterms LIST [--dontcares LIST]\n"
    "                         | --table TARGET.csv | --from FILE.KYK) OUT.KYK\n";
constexpr const char* BUILD_PREFIX = "logikon-cli build: ";
constexpr const char* MSG_BUILD_ONE_SOURCE = "give one of --expr, --minterms, --table and --from";
constexpr const char* MSG_ONE_OUTPUT_FILE = "give one output file OUT.KYK";
constexpr const char* MSG_STRUCTURAL = "--structural goes with --from and --gates nand or nor";
constexpr const char* MSG_SAME_FILE = "the output file is the input file";
// The position is the meaning: label k names the kind counted in result.gate_counts[k], and both
// report loops run k from 0 to 6. A new or moved kind has to change here, in those loops and in
// the order of the counts together.
constexpr const char* BUILD_KIND_LABELS[] = {"NOT", "AND", "OR", "XOR", "XNOR", "NAND", "NOR"};

// The options as typed, before they are interpreted. An optional tells an option that was not
// given from one given an empty value: --form= stores an empty string, which build_command
// refuses, while no --form leaves the request's default in place.
struct BuildCommandOptions {
    std::optional<std::string> gates;
    std::optional<std::string> form;
    std::optional<std::string> cover;
    std::optional<std::string> vars;
    std::optional<std::string> minterms;
    std::optional<std::string> dont_cares;
    std::optional<std::string> table;
    std::optional<std::string> from;
    std::vector<std::string> expressions;
    bool json = false;
    bool structural = false;
    std::vector<std::string> files;
};

int build_usage_error(std::ostream& err, const std::string& message) {
    if (!message.empty()) err << BUILD_PREFIX << message << '\n';
    err << BUILD_USAGE;
    return 2;
}

// Sorts the words into o and stops at the first one it cannot place, with the reason in message.
// Whether the options go together is left to build_command, because that can only be judged once
// the whole line is read.
bool read_build_options(const std::vector<std::string>& args, BuildCommandOptions& o, std::string& message) {
    struct Valued {
        const char* name;
        std::optional<std::string>* target;
    };
    // Pairs an option's name with the field of o it fills, so a further option that takes one
    // value is one more row. --expr is not among them since it collects values instead of filling
    // one field.
    const Valued valued[] = {{"--gates", &o.gates}, {"--form", &o.form},         {"--cover", &o.cover},
                             {"--vars", &o.vars},   {"--minterms", &o.minterms}, {"--dontcares", &o.dont_cares},
                             {"--table", &o.table}, {"--from", &o.from}};
    bool ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (ended || arg.empty() || arg[0] != '-' || arg == "-") {
            o.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            ended = true;
            continue;
        }
        if (arg == "--json") {
            o.json = true;
            continue;
        }
        if (arg == "--structural") {
            o.structural = true;
            continue;
        }
        // Tries one option name against arg. A false result means that the value is missing;
        // otherwise value is filled on a match and stays empty on none. --cover 2 takes the next
        // word and moves i past it, --cover=2 takes the text after the sign. The = is part of the
        // prefix compared, so --formula=x does not pass for --form.
        const auto value_of = [&](const std::string& name, std::optional<std::string>& value) {
            if (arg == name) {
                if (i + 1 >= args.size()) {
                    message = "option '" + name + "' needs a value";
                    return false;
                }
                value = args[++i];
            } else if (arg.rfind(name + "=", 0) == 0) {
                value = arg.substr(name.size() + 1);
            }
            return true;
        };
        std::optional<std::string> value;
        if (!value_of("--expr", value)) return false;
        if (value) {
            o.expressions.push_back(*value);
            continue;
        }
        bool known = false;
        for (const Valued& v : valued) {
            if (!value_of(v.name, value)) return false;
            if (!value) continue;
            if (v.target->has_value()) {
                message = "option '" + std::string(v.name) + "' given twice";
                return false;
            }
            *v.target = std::move(value);
            known = true;
            break;
        }
        if (!known) {
            message = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

// The function of --vars, --minterms and --dontcares as OUT1, read as
// simplify reads them.
bool minterm_target(const BuildCommandOptions& o, GradeTarget& target, std::string& message) {
    uint8_t vars = 0;
    std::vector<int> on, dc;
    if (!read_variables(*o.vars, vars, message) || !read_rows("--minterms", *o.minterms, on, message) ||
        (o.dont_cares && !read_rows("--dontcares", *o.dont_cares, dc, message))) {
        return false;
    }
    TargetOutput output;
    output.number = 1;
    if (!function_from_rows(vars, on, dc, output.function, message)) return false;
    target.outputs.push_back(output);
    return true;
}

// add_expectation counts columns in the text it reads; where build put
// "OUTn=" before the expression, they count in what was typed again.
std::string typed_columns(std::string message, std::size_t added) {
    static const std::string COLUMN = "column ";
    // Only a message that opens with a column number is rewritten. For a first expression typed as
    // X+ the text parsed is OUT1=X+, added is 5, and a message that begins "column 7" comes out as
    // "column 2" with the rest unchanged.
    if (added == 0 || message.rfind(COLUMN, 0) != 0) return message;
    std::size_t end = COLUMN.size();
    std::size_t column = 0;
    while (end < message.size() && message[end] >= '0' && message[end] <= '9') {
        column = column * 10 + static_cast<std::size_t>(message[end] - '0');
        ++end;
    }
    // A column inside the added name has no counterpart in the typed text, and subtracting would
    // give 0 or wrap round because the type is unsigned; the message then stays as it is. The same
    // holds when no digit follows and column is still 0.
    if (column <= added) return message;
    return COLUMN + std::to_string(column - added) + message.substr(end);
}

bool build_same_file(const std::string& a, const std::string& b) {
    // equivalent compares the files and not the spellings, so a.kyk and ./a.kyk match. The
    // overload with an error code turns a failure, such as an output file that does not exist yet,
    // into false instead of an exception.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

std::string build_json_text(const std::string& t) {
    std::string out = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Works in stages that must keep this order: the options are judged before a circuit or table is
// read, the circuit is built before the output is touched, and the report is printed last. Each
// status but built returns from the switch, so encode_circuit sees a finished record only.
int build_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BuildCommandOptions o;
    std::string message;
    if (!read_build_options(args, o, message)) return build_usage_error(err, message);
    const int sources = (o.expressions.empty() ? 0 : 1) + (o.minterms ? 1 : 0) + (o.table ? 1 : 0) + (o.from ? 1 : 0);
    if (sources != 1) return build_usage_error(err, MSG_BUILD_ONE_SOURCE);
    if (o.files.size() != 1) return build_usage_error(err, MSG_ONE_OUTPUT_FILE);
    if ((o.vars || o.dont_cares) && !o.minterms)
        return build_usage_error(err, "--vars and --dontcares go with --minterms");
    if (o.minterms && !o.vars) return build_usage_error(err, "--minterms needs --vars");
    BuildRequest request;
    if (o.gates && !parse_gate_set(*o.gates, request.gates)) {
        return build_usage_error(err, "--gates: '" + *o.gates + "' is not one of and-or-not, nand, nor, any");
    }
    if (o.form) {
        if (*o.form == "sop") {
            request.form = CoverForm::sop;
        } else if (*o.form == "pos") {
            request.form = CoverForm::pos;
        } else {
            return build_usage_error(err, "--form: '" + *o.form + "' is not sop or pos");
        }
    }
    if (o.cover) {
        int n = 0;
        std::istringstream in(*o.cover);
        // eof is required so that the whole text is the number: "2x" reads 2 but stops before the
        // x and is refused. Text that is no number, a number too large for int and 0 are refused
        // as well. The upper limit is not known here; it comes back later as no_such_cover.
        if (!(in >> n) || !in.eof() || n < 1)
            return build_usage_error(err, "--cover: '" + *o.cover + "' is not 1 or more");
        request.cover = n;
    }
    if (o.structural && (!o.from || (request.gates != GateSet::nand && request.gates != GateSet::nor))) {
        return build_usage_error(err, MSG_STRUCTURAL);
    }
    const std::string& out_path = o.files.front();
    // Checked before an input is read or the output written, as the write would replace the
    // circuit or table the user gave.
    for (const std::optional<std::string>& input : {o.table, o.from}) {
        if (input && build_same_file(*input, out_path)) return build_usage_error(err, MSG_SAME_FILE);
    }

    GradeTarget target;
    if (!o.expressions.empty()) {
        for (std::size_t k = 0; k < o.expressions.size(); ++k) {
            std::string text = o.expressions[k];
            std::size_t added = 0;
            // The number comes from the position among all --expr, the named ones included: OUT3=X
            // followed by Y makes the second one OUT2. added remembers the length of the name so
            // that typed_columns can take it off an error's column.
            if (text.find('=') == std::string::npos) {
                const std::string name = "OUT" + std::to_string(k + 1) + "=";
                added = name.size();
                text = name + text;
            }
            if (!add_expectation(text, target, message)) {
                err << BUILD_PREFIX << escaped_name(typed_columns(message, added)) << '\n';
                return 2;
            }
        }
    } else if (o.minterms) {
        if (!minterm_target(o, target, message)) {
            err << BUILD_PREFIX << escaped_name(message) << '\n';
            return 2;
        }
    } else if (o.table) {
        if (!target_from_table(*o.table, false, target, message)) {
            err << BUILD_PREFIX << *o.table << ": " << message << '\n';
            return 2;
        }
    } else if (!o.structural) {
        if (!target_from_reference(*o.from, target, message)) {
            err << BUILD_PREFIX << *o.from << ": " << message << '\n';
            return 2;
        }
    }
    // With --structural, target is still empty here and nothing is copied; that branch fills it
    // from the circuit and copies the outputs itself.
    for (const TargetOutput& t : target.outputs) request.outputs.push_back({t.number, t.function});

    BuildResult result;
    // The structural way converts the circuit's own network, where the other one passes functions
    // to build_circuit and keeps nothing of the source's gates. --form and --cover do not enter
    // it. The functions read from the source go along to place_and_verify as what the result has
    // to compute.
    if (o.structural) {
        CIRCUIT_DATA source;
        StderrSink sink(err);
        if (!load_circuit(*o.from, source, sink, BUILD_PREFIX)) return 2;
        if (!target_from_circuit(source, target, message)) {
            err << BUILD_PREFIX << *o.from << ": " << message << '\n';
            return 1;
        }
        for (const TargetOutput& t : target.outputs) request.outputs.push_back({t.number, t.function});
        const std::optional<Network> net = network_from_circuit(source);
        if (!net) {
            err << BUILD_PREFIX << *o.from << ": the circuit cannot be solved\n";
            return 1;
        }
        result = place_and_verify(convert_network(*net, request.gates), request.outputs);
    } else {
        result = build_circuit(request);
    }

    switch (result.status) {
        case BuildStatus::built:
            break;
        case BuildStatus::no_outputs:
            err << BUILD_PREFIX << "no outputs to build\n";
            return 1;
        case BuildStatus::no_such_cover:
            return build_usage_error(err, "--cover: OUT" + std::to_string(result.bad_output) + " has " +
                                              std::to_string(result.covers) + " optimal cover" +
                                              (result.covers == 1 ? "" : "s"));
        case BuildStatus::does_not_fit: {
            const LayoutResult& l = result.layout;
            err << BUILD_PREFIX << "the circuit does not fit the grid: ";
            // The limits are tried in order and the first one exceeded is reported: 30 elements
            // for 24 places give "30 elements, 24 places", even if the levels are too many as
            // well. The last branch is left for a layout that keeps these limits and still has no
            // arrangement.
            if (l.elements_needed > l.places_available) {
                err << l.elements_needed << " elements, " << l.places_available << " places\n";
            } else if (l.columns_needed > l.columns_available) {
                err << l.columns_needed << " levels, " << l.columns_available << " columns\n";
            } else if (l.column_places_needed > l.column_places_available) {
                err << l.column_places_needed << " elements in one level, " << l.column_places_available
                    << " places in a column\n";
            } else {
                err << l.elements_needed << " elements in " << l.columns_needed
                    << " levels leave no arrangement whose wires stay clear of each other and of the boxes\n";
            }
            return 1;
        }
        case BuildStatus::internal_error:
            err << BUILD_PREFIX << "internal error: the circuit built for OUT" << result.bad_output
                << " does not compute its function; nothing was written\n";
            return 1;
    }

    const std::vector<uint8_t> bytes = encode_circuit(result.record);
    if (!write_output_file(out_path, bytes.data(), bytes.size(), "build", err)) return 1;

    // The report is gathered in text first and goes out in one piece, after the circuit file has
    // been written; a failed write leaves out without any of it.
    std::ostringstream text;
    if (o.json) {
        text << "{\"file\": " << build_json_text(out_path) << ", \"gates\": {";
        bool first = true;
        for (std::size_t k = 0; k < 7; ++k) {
            if (result.gate_counts[k] == 0) continue;
            text << (first ? "" : ", ") << build_json_text(BUILD_KIND_LABELS[k]) << ": " << result.gate_counts[k];
            first = false;
        }
        text << "}, \"total\": " << result.gates << ", \"depth\": " << result.depth << ", \"outputs\": [";
        for (std::size_t i = 0; i < result.outputs.size(); ++i) {
            const BuiltOutput& b = result.outputs[i];
            text << (i ? ", " : "") << "{\"name\": \"OUT" << b.number
                 << "\", \"cover\": " << build_json_text(b.form_text) << ", \"index\": " << b.cover
                 << ", \"of\": " << b.covers
                 << ", \"constant\": " << (b.constant < 0 ? "null" : std::to_string(b.constant)) << "}";
        }
        text << "]}\n";
    } else {
        text << "gates";
        for (std::size_t k = 0; k < 7; ++k) {
            if (result.gate_counts[k] > 0) text << ' ' << BUILD_KIND_LABELS[k] << '=' << result.gate_counts[k];
        }
        if (result.gates == 0) text << " none";
        text << ", " << result.gates << " in all, depth " << result.depth << '\n';
        for (const BuiltOutput& b : result.outputs) {
            text << "OUT" << b.number;
            if (!b.form_text.empty()) text << "  " << b.form_text << "  cover " << b.cover << " of " << b.covers;
            if (b.constant >= 0) {
                // A constant is made from a variable and its complement: with variable X, 1 is
                // shown as X+X' and 0 as XX', the plus sign being the only difference.
                text << "  constant " << b.constant << " built as " << b.constant_variable << (b.constant ? "+" : "")
                     << b.constant_variable << "'";
            }
            text << '\n';
        }
        for (const std::vector<ConversionStep>& steps : result.steps) {
            for (const ConversionStep& s : steps) text << "  " << s.text << '\n';
        }
    }
    out << text.str();
    // A failed write to standard output gives 1 although the circuit file is already in place by
    // then.
    return standard_output_written(out, "build", err) ? 0 : 1;
}

}  // namespace logikon
