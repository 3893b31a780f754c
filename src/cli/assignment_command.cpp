// logikon-cli assignment: writes an assignment file (new) and prints one
// (show), the targets only when asked.
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/grade_files.h"
#include "cli/grade_report.h"
#include "files/assignment_file.h"
#include "files/file_access.h"
#include "files/kyk_file.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// Turns a command line into an assignment file, or reads such a file and prints a summary of it.
// The first argument picks the path and the remaining ones go to new_assignment or
// show_assignment. Making a file runs in a fixed order: collect every option, check them together,
// build the targets, apply the points, load the start circuit, and write last, so a refusal on the
// way comes before the output file is touched. The outputs to be written and the grading target
// are two lists matched by index, and each later step relies on that.
constexpr const char* ASSIGNMENT_COMMAND = "assignment";
constexpr const char* ASSIGNMENT_PREFIX = "logikon-cli assignment: ";
constexpr const char* ASSIGNMENT_USAGE =
    "usage: logikon-cli assignment new --title TITLE [--text TEXT] (--expect OUTn=EXPR... | --table TARGET.csv |\n"
    "                                  --reference REF.KYK) [--gates KINDS] [--minimal sop|pos|either]\n"
    "                                  [--check verdict|row|none] [--exam] [--start FILE.KYK]\n"
    "                                  [--points N|OUTn=N]... [--allow-sparse] OUT.KYKA\n"
    "       logikon-cli assignment show [--answers] TASK.KYKA\n";
constexpr const char* MSG_ASSIGNMENT_WANTS_VALUE = " wants a value";
constexpr const char* MSG_NO_TITLE = "--title is required";
constexpr const char* MSG_ASSIGNMENT_TARGETS = "give the targets one way: --expect, --table or --reference";
constexpr const char* MSG_NOT_KYKA = "the assignment's name must end in .KYKA: ";
constexpr const char* MSG_CHECK_VALUES = "--check takes verdict, row or none";
constexpr const char* MSG_ASSIGNMENT_MINIMAL = "--minimal takes sop, pos or either";
constexpr const char* MSG_POINTS = "--points takes a whole number 0 to 9999, or OUTn=N: ";
constexpr const char* MSG_NO_SUCH_OUTPUT = " has no target";

// The return value is the exit code, so callers return this call directly. An empty message prints
// the usage alone.
int assignment_usage_error(std::ostream& err, const std::string& message) {
    if (!message.empty()) err << ASSIGNMENT_PREFIX << message << '\n';
    err << ASSIGNMENT_USAGE;
    return 2;
}

// The limit of four characters gives the range 0 to 9999 and keeps std::stoi from overflowing; the
// digit test refuses signs and spaces before it can see them. "0012" gives 12, while "-1" and
// "12345" are refused and leave points unchanged.
bool whole_points(const std::string& text, int& points) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    points = std::stoi(text);
    return true;
}

// Compares the last five characters in upper case, so "task.kyka" passes. The cast to unsigned
// char is needed because std::toupper is undefined for negative char values, which bytes outside
// ASCII can have.
bool ends_with_kyka(const std::string& path) {
    if (path.size() < 5) return false;
    std::string ext = path.substr(path.size() - 5);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".KYKA";
}

int new_assignment(const std::vector<std::string>& args, std::ostream& err) {
    Assignment a;
    std::vector<std::string> expectations, points, files;
    std::string table, reference, start, gates;
    bool allow_sparse = false;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // A lone "-" and an empty argument count as files, and so does everything after
        // OPTIONS_END, even with a leading dash.
        if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
            continue;
        }
        if (arg == OPTIONS_END) {
            options_ended = true;
            continue;
        }
        std::string value;
        bool inline_value = false;
        // Splits at the first '=' only, so "--expect=OUT1=X" becomes the option "--expect" with
        // the value "OUT1=X".
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inline_value = true;
        }
        const bool flag = arg == "--exam" || arg == "--allow-sparse";
        if (flag && inline_value) return assignment_usage_error(err, "unknown option '" + args[i] + "'");
        if (!flag && !inline_value) {
            if (i + 1 >= args.size()) return assignment_usage_error(err, arg + MSG_ASSIGNMENT_WANTS_VALUE);
            // The next argument is taken whatever it looks like: "--title --exam" sets the title
            // to "--exam" and does not turn exam on. Advancing i keeps the value from being read
            // again as an option or a file.
            value = args[++i];
        }
        if (arg == "--title") {
            a.title = value;
        } else if (arg == "--text") {
            // "\n" typed in a shell breaks a line, as in the file.
            a.text = value;
            // Each two-character "\n" shrinks to one line break at position at, so the search goes
            // on from at + 1, just past it.
            for (auto at = a.text.find("\\n"); at != std::string::npos; at = a.text.find("\\n", at + 1)) {
                a.text.replace(at, 2, "\n");
            }
        } else if (arg == "--expect") {
            expectations.push_back(value);
        } else if (arg == "--table") {
            table = value;
        } else if (arg == "--reference") {
            reference = value;
        } else if (arg == "--gates") {
            gates = value;
        } else if (arg == "--minimal") {
            // MinimalRule::None doubles as the answer for an unknown word, so no value given here
            // can select it.
            a.options.minimal = minimal_rule_from_name(value);
            if (a.options.minimal == MinimalRule::None) return assignment_usage_error(err, MSG_ASSIGNMENT_MINIMAL);
        } else if (arg == "--check") {
            if (!check_level_from_name(value, a.check)) return assignment_usage_error(err, MSG_CHECK_VALUES);
        } else if (arg == "--exam") {
            a.exam = true;
        } else if (arg == "--allow-sparse") {
            allow_sparse = true;
        } else if (arg == "--start") {
            start = value;
        } else if (arg == "--points") {
            points.push_back(value);
        } else {
            return assignment_usage_error(err, "unknown option '" + args[i] + "'");
        }
    }
    if (files.size() != 1) return assignment_usage_error(err, "");
    if (a.title.empty()) return assignment_usage_error(err, MSG_NO_TITLE);
    // Counts the ways used, not the options: three --expect options count as one way. An empty
    // value, as in --table "", counts as not given.
    if ((expectations.empty() ? 0 : 1) + (table.empty() ? 0 : 1) + (reference.empty() ? 0 : 1) != 1) {
        return assignment_usage_error(err, MSG_ASSIGNMENT_TARGETS);
    }
    if (!ends_with_kyka(files[0])) return assignment_usage_error(err, MSG_NOT_KYKA + files[0]);
    if (!gates.empty()) {
        std::string bad;
        if (!parse_gate_limits(gates, a.options, bad)) {
            return assignment_usage_error(
                err, "--gates: unknown gate kind '" + bad + "' (AND, OR, NOT, NAND, NOR, XOR, XNOR)");
        }
    }

    std::string message;
    if (!expectations.empty()) {
        for (const std::string& e : expectations) {
            if (!add_expectation(e, a.target, message)) {
                err << ASSIGNMENT_PREFIX << "--expect \"" << escaped_name(e) << "\": " << escaped_name(message) << '\n';
                return 2;
            }
            // The target as the teacher wrote it, after "OUTn=".
            const std::string after = e.substr(e.find('=') + 1);
            // Only leading spaces go: "OUT2=  X" keeps "X". A text of nothing but spaces stays as
            // it is.
            const auto first = after.find_first_not_of(' ');
            // The number 0 is a placeholder until the matching below. For now the entries stand in
            // command-line order, so entry e belongs to expectations[e].
            a.outputs.push_back({0, first == std::string::npos ? after : after.substr(first), 1});
        }
        // add_expectation keeps the outputs sorted; the texts follow.
        std::vector<AssignmentOutput> texts = a.outputs;
        // Brings the texts into the target's order. With OUT2=X then OUT1=Y, the target holds
        // OUT1, OUT2; k = 0 matches e = 1 and takes "Y", k = 1 matches e = 0 and takes "X".
        // Reading from the copy matters, because by then a.outputs[0] has already been overwritten
        // with "Y".
        for (std::size_t k = 0; k < a.target.outputs.size(); ++k) {
            for (std::size_t e = 0; e < expectations.size(); ++e) {
                GradeTarget one;
                std::string ignored;
                // Parsing the expectation alone into a fresh target is how its output number is
                // found. Its message can be ignored, since the same text was accepted above.
                add_expectation(expectations[e], one, ignored);
                if (one.outputs.front().number == a.target.outputs[k].number) {
                    a.outputs[k] = {a.target.outputs[k].number, texts[e].target, 1};
                }
            }
        }
    } else {
        const bool from_table = !table.empty();
        const bool ok = from_table ? target_from_table(table, allow_sparse, a.target, message)
                                   : target_from_reference(reference, a.target, message);
        if (!ok) {
            err << ASSIGNMENT_PREFIX << (from_table ? table : reference) << ": " << message << '\n';
            return 2;
        }
        // Here no typed text exists, so it is made from each function, in the target's order,
        // which keeps both lists aligned.
        for (const TargetOutput& t : a.target.outputs)
            a.outputs.push_back({t.number, table_target_text(t.function), 1});
    }
    // Applied in the order given, so a later option wins: "--points 2 --points OUT1=5" gives OUT1
    // 5 and the others 2, while the reverse order gives every output 2.
    for (const std::string& p : points) {
        int n = 0;
        if (whole_points(p, n)) {
            // The points are held in both lists and must be set in both, or the written file and
            // the target would disagree.
            for (std::size_t k = 0; k < a.outputs.size(); ++k) a.outputs[k].points = a.target.outputs[k].points = n;
            continue;
        }
        const auto eq = p.find('=');
        GradeTarget probe;
        std::string ignored;
        // Lets add_expectation check the output's name by giving it a dummy target: "OUT3=5" is
        // tried as "OUT3=0", and the probe then holds the number 3.
        if (eq == std::string::npos || !whole_points(p.substr(eq + 1), n) ||
            !add_expectation(p.substr(0, eq) + "=0", probe, ignored)) {
            return assignment_usage_error(err, MSG_POINTS + p);
        }
        bool found = false;
        for (std::size_t k = 0; k < a.outputs.size(); ++k) {
            if (a.outputs[k].number != probe.outputs.front().number) continue;
            a.outputs[k].points = a.target.outputs[k].points = n;
            found = true;
        }
        if (!found)
            return assignment_usage_error(
                err, "--points: OUT" + std::to_string(probe.outputs.front().number) + MSG_NO_SUCH_OUTPUT);
    }
    if (!start.empty()) {
        std::string reason;
        if (!read_circuit_file(start, a.start, reason, false)) {
            err << ASSIGNMENT_PREFIX << start << ": " << tr_text(MSG_FILE_UNREADABLE) << " (" << reason << ")\n";
            return 2;
        }
        // Set only after a successful read, as show_assignment looks at the start circuit only
        // when this is true.
        a.has_start = true;
    }
    const std::string text = assignment_text(a);
    // From here a failure means exit code 1; every refusal above returns 2.
    return write_output_file(files[0], text.data(), text.size(), ASSIGNMENT_COMMAND, err) ? 0 : 1;
}

// Nine spaces match the width of the labels in show_assignment, such as "title" and its padding,
// so continued lines stand under the first one.
std::string indented(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n') out += "         ";
    }
    return out;
}

int show_assignment(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool answers = false;
    std::string path;
    if (!parse_option_and_file(args, ASSIGNMENT_COMMAND, "--answers", ASSIGNMENT_USAGE, err, answers, path)) return 2;
    Assignment a;
    std::string message;
    if (!read_assignment_file(path, a, message)) {
        err << ASSIGNMENT_PREFIX << path << ": " << message << '\n';
        return 2;
    }
    // The summary is built in memory and sent in one piece at the end.
    std::ostringstream text;
    text << "title    " << indented(a.title) << '\n';
    if (!a.text.empty()) text << "text     " << indented(a.text) << '\n';
    text << "outputs  ";
    for (std::size_t k = 0; k < a.outputs.size(); ++k) {
        if (k > 0) text << ", ";
        text << "OUT" << a.outputs[k].number << " (" << a.outputs[k].points
             << (a.outputs[k].points == 1 ? " point)" : " points)");
    }
    text << '\n';
    if (answers) {
        for (const AssignmentOutput& o : a.outputs) text << "target   OUT" << o.number << " = " << o.target << '\n';
    }
    text << "gates    " << (a.options.kinds_limited ? gate_limits_text(a.options) : std::string("any")) << '\n';
    text << "minimal  " << minimal_rule_name(a.options.minimal) << '\n';
    text << "check    " << check_level_name(a.check) << '\n';
    text << "exam     " << (a.exam ? "yes" : "no") << '\n';
    if (a.has_start) {
        int elements = 0;
        // Counts the slots in use one by one, since used slots need not be adjacent.
        for (int i = 0; i < SLOT_COUNT; ++i) elements += a.start.elem_used[i] ? 1 : 0;
        text << "start    a circuit of " << elements << (elements == 1 ? " element" : " elements") << '\n';
    }
    out << text.str();
    // Checked after the text is sent, so output that could not be written gives exit code 1
    // instead of passing as done.
    return standard_output_written(out, ASSIGNMENT_COMMAND, err) ? 0 : 1;
}

}  // namespace

// new writes an assignment file, show prints one: exit 0 done, 1 the file or
// standard output could not be written, 2 a usage error, a target that cannot
// be read or a file that cannot be read.
int assignment_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Must come before rest is built: with no arguments, args.begin() + 1 would step past the end.
    if (args.empty()) return assignment_usage_error(err, "");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "new") return new_assignment(rest, err);
    if (args[0] == "show") return show_assignment(rest, out, err);
    return assignment_usage_error(err, "unknown subcommand '" + args[0] + "' (new, show)");
}

}  // namespace logikon
