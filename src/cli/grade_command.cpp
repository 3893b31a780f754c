/*
 * Grades circuit files against one target and prints a single report. The arguments are first read
 * and checked for conflicts, then the target is built from its one source, and only then are the
 * given paths expanded into a list of files. Each entry of that list yields one grade, in list
 * order, and the report is written from all of them together. Wrong arguments and unusable targets
 * stop the run with status 2 before any file is graded, while a folder that cannot be listed
 * becomes an entry in the report and the rest are still graded.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/grade_files.h"
#include "cli/grade_report.h"
#include "files/assignment_file.h"

namespace logikon {

namespace {

constexpr const char* GRADE_USAGE =
    "usage: logikon-cli grade (--reference REF.KYK | --expect OUTn=EXPR... | --table TARGET.csv |\n"
    "                          --assignment TASK.KYKA) [--gates KINDS] [--minimal[=sop|pos|either]]\n"
    "                         [--allow-sparse] [--recursive] [--by-student] [--csv | --json] [--excel]\n"
    "                         FILE.KYK|FOLDER...\n";
constexpr const char* GRADE_COMMAND = "grade";
constexpr const char* PREFIX = "logikon-cli grade: ";
constexpr const char* OPTION_REFERENCE = "--reference";
constexpr const char* OPTION_EXPECT = "--expect";
constexpr const char* OPTION_TABLE = "--table";
constexpr const char* OPTION_GATES = "--gates";
constexpr const char* OPTION_MINIMAL = "--minimal";
constexpr const char* OPTION_CSV = "--csv";
constexpr const char* OPTION_JSON = "--json";
constexpr const char* OPTION_ASSIGNMENT = "--assignment";
constexpr const char* OPTION_ALLOW_SPARSE = "--allow-sparse";
constexpr const char* OPTION_RECURSIVE = "--recursive";
constexpr const char* OPTION_BY_STUDENT = "--by-student";
constexpr const char* OPTION_EXCEL = "--excel";
constexpr const char* MSG_SKIPPED_FOLDER = "sub-folder not graded (--recursive grades it)";
constexpr const char* MSG_EXCEL_JSON = "--excel writes CSV: it excludes --json";
constexpr const char* MSG_ASSIGNMENT_RULES = "--gates and --minimal come from the assignment";
constexpr const char* MSG_MINIMAL_VALUES = "--minimal takes sop, pos or either";
constexpr const char* MSG_ONE_TARGET = "give one target: --reference, --expect, --table or --assignment";
constexpr const char* MSG_ONE_FORMAT = "--csv and --json exclude each other";
constexpr const char* MSG_NO_FILES = "no circuit files to grade";
constexpr const char* MSG_NO_KYK_IN_FOLDER = "no .KYK files in the folder";
constexpr const char* MSG_UNKNOWN_KIND = "unknown gate kind '";
constexpr const char* MSG_KINDS = "' (AND, OR, NOT, NAND, NOR, XOR, XNOR)";
constexpr const char* MSG_WANTS_VALUE = " wants a value";
constexpr const char* CIRCUIT_EXTENSION = ".KYK";

// The arguments as typed, filled by parse_arguments. Once it has returned true, exactly one of
// reference, expectations, table and assignment is non-empty, and files has at least one entry.
struct GradeArguments {
    std::string reference;
    std::vector<std::string> expectations;
    std::string table;
    std::string gates;
    bool gates_given = false;
    MinimalRule minimal = MinimalRule::None;
    std::string assignment;
    bool allow_sparse = false;
    bool recursive = false;
    bool by_student = false;
    bool excel = false;
    // Settled after the last argument, when --csv, --json and --excel have all been seen.
    ReportFormat format = ReportFormat::Plain;
    std::vector<std::string> files;
};

// An empty message prints the usage alone. The returned 2 is the exit status; parse_arguments
// ignores it and returns false.
int grade_usage_error(std::ostream& err, const std::string& message) {
    if (!message.empty()) err << PREFIX << message << '\n';
    err << GRADE_USAGE;
    return 2;
}

// Reads the arguments; false after the usage error has been printed.
bool parse_arguments(const std::vector<std::string>& args, GradeArguments& a, std::ostream& err) {
    // Kept apart until the end, so that giving both can be refused whichever comes first.
    bool csv = false;
    bool json = false;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Files and options may be mixed in any order. An empty argument and a lone "-" count as
        // files even before "--".
        if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
            a.files.push_back(arg);
            continue;
        }
        if (arg == OPTIONS_END) {
            options_ended = true;
            continue;
        }
        // "--option=value" as well as "--option value".
        std::string value;
        bool inline_value = false;
        // Splits at the first "=" only, so "--expect=OUT1=X" gives the option "--expect" and the
        // value "OUT1=X". arg is a copy; args[i] keeps the full text for the messages.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inline_value = true;
        }
        const bool takes_value = arg == OPTION_REFERENCE || arg == OPTION_EXPECT || arg == OPTION_TABLE ||
                                 arg == OPTION_GATES || arg == OPTION_ASSIGNMENT;
        // Handled apart from the other options because its value may be missing. The next argument
        // is consumed only if it names a rule: in "--minimal pos a.KYK" pos is the value, in
        // "--minimal a.KYK" the file stays a file and the rule is "either".
        if (arg == OPTION_MINIMAL) {
            // The rule is optional: "--minimal", "--minimal=pos", "--minimal pos".
            if (!inline_value && i + 1 < args.size() && minimal_rule_from_name(args[i + 1]) != MinimalRule::None) {
                value = args[++i];
            } else if (!inline_value) {
                value = "either";
            }
            a.minimal = minimal_rule_from_name(value);
            if (a.minimal == MinimalRule::None) {
                grade_usage_error(err, MSG_MINIMAL_VALUES);
                return false;
            }
            continue;
        }
        if (takes_value && !inline_value) {
            if (i + 1 >= args.size()) {
                grade_usage_error(err, arg + MSG_WANTS_VALUE);
                return false;
            }
            // Taken even when it starts with "-", so an option name that follows directly becomes
            // the value.
            value = args[++i];
        } else if (!takes_value && inline_value) {
            // A flag with a value, such as "--csv=1", is refused here, quoted whole from args[i].
            grade_usage_error(err, "unknown option '" + args[i] + "'");
            return false;
        }
        // A second reference, table or set of kinds would silently replace
        // the first: the teacher grades against what they did not mean.
        if ((arg == OPTION_REFERENCE && !a.reference.empty()) || (arg == OPTION_TABLE && !a.table.empty()) ||
            (arg == OPTION_GATES && a.gates_given) || (arg == OPTION_ASSIGNMENT && !a.assignment.empty())) {
            // --expect is not among these: it may be repeated, and its values add up.
            grade_usage_error(err, "option '" + arg + "' given twice");
            return false;
        }
        if (arg == OPTION_REFERENCE) {
            a.reference = value;
        } else if (arg == OPTION_EXPECT) {
            a.expectations.push_back(value);
        } else if (arg == OPTION_TABLE) {
            a.table = value;
        } else if (arg == OPTION_GATES) {
            a.gates = value;
            a.gates_given = true;
        } else if (arg == OPTION_ASSIGNMENT) {
            a.assignment = value;
        } else if (arg == OPTION_ALLOW_SPARSE) {
            a.allow_sparse = true;
        } else if (arg == OPTION_RECURSIVE) {
            a.recursive = true;
        } else if (arg == OPTION_BY_STUDENT) {
            a.by_student = true;
        } else if (arg == OPTION_EXCEL) {
            a.excel = true;
        } else if (arg == OPTION_CSV) {
            csv = true;
        } else if (arg == OPTION_JSON) {
            json = true;
        } else {
            grade_usage_error(err, "unknown option '" + args[i] + "'");
            return false;
        }
        // With empty values refused, a non-empty field means that its option was given; the repeat
        // test above and the target count below rely on this.
        if (takes_value && value.empty()) {
            grade_usage_error(err, arg + MSG_WANTS_VALUE);
            return false;
        }
    }
    // Counts the kinds of target, not the options: three --expect make 1, while one --expect with
    // a --table makes 2 and is refused.
    const int targets = (a.reference.empty() ? 0 : 1) + (a.expectations.empty() ? 0 : 1) + (a.table.empty() ? 0 : 1) +
                        (a.assignment.empty() ? 0 : 1);
    if (targets != 1) {
        grade_usage_error(err, MSG_ONE_TARGET);
        return false;
    }
    if (csv && json) {
        grade_usage_error(err, MSG_ONE_FORMAT);
        return false;
    }
    if (a.excel && json) {
        grade_usage_error(err, MSG_EXCEL_JSON);
        return false;
    }
    if (!a.assignment.empty() && (a.gates_given || a.minimal != MinimalRule::None)) {
        grade_usage_error(err, MSG_ASSIGNMENT_RULES);
        return false;
    }
    // --excel implies CSV even without --csv. The order of the choices hides no conflict, as
    // --json with either of them was refused above.
    a.format = csv || a.excel ? ReportFormat::Csv : json ? ReportFormat::Json : ReportFormat::Plain;
    if (a.files.empty()) {
        grade_usage_error(err, "");
        return false;
    }
    return true;
}

// "NAND,NOT" or "AND:3,OR" (any case, spaces allowed) into kind limits.
bool parse_gate_kinds(const std::string& text, GradeOptions& options, std::ostream& err) {
    // Receives the kind that was not recognised, for the message.
    std::string bad;
    if (parse_gate_limits(text, options, bad)) return true;
    err << PREFIX << OPTION_GATES << ": " << MSG_UNKNOWN_KIND << bad << MSG_KINDS << '\n' << GRADE_USAGE;
    return false;
}

// Compares the end of the name with the extension, ignoring case: for "lab1.kyk" the characters 4
// to 7. A name that is nothing but the extension does not count.
bool has_circuit_extension(const std::string& name) {
    const std::string ext = CIRCUIT_EXTENSION;
    if (name.size() <= ext.size()) return false;
    for (std::size_t k = 0; k < ext.size(); ++k) {
        // toupper is undefined for negative values, which a plain char can hold for the bytes of a
        // non-ASCII name.
        const auto c = static_cast<unsigned char>(name[name.size() - ext.size() + k]);
        if (std::toupper(c) != ext[k]) return false;
    }
    return true;
}

// One entry to grade. When problem is set, path is not opened and the problem itself goes into the
// grade.
struct GradedPath {
    std::string path;     // where to read it
    std::string listed;   // how the report names it
    std::string problem;  // set when the folder could not be listed
};

// The *.KYK files (any case) of a folder, sorted by name, with those of its
// sub-folders when recursive (each sub-folder's after the folder's own
// files, sub-folders by name); without it each sub-folder is named on
// stderr, so that no student's work is passed over unseen.
void collect_folder(const std::string& path, bool recursive, std::vector<GradedPath>& files, std::ostream& err,
                    bool& any) {
    namespace fs = std::filesystem;
    // Gathered first and sorted later, because a directory iterator gives its entries in no set
    // order.
    std::vector<std::string> names, folders;
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Separate from ec, so that one entry whose type cannot be read does not end the listing
        // of the folder.
        std::error_code entry_ec;
        // A symbolic link to a folder is not followed: it could loop.
        if (it->is_directory(entry_ec) && !it->is_symlink(entry_ec)) {
            // A real folder goes here even when its name ends in .KYK. A link to a folder matches
            // neither branch and is left out.
            folders.push_back(name);
        } else if (has_circuit_extension(name) && !it->is_directory(entry_ec)) {
            names.push_back(name);
        }
    }
    // Covers a folder that does not open and a listing that breaks off halfway. In the second case
    // the names found so far are dropped, and the folder stands in the report as one entry with
    // the reason.
    if (ec) {
        // A folder that cannot be listed is reported, not passed over.
        files.push_back({path, path, ec.message()});
        // Something was added to files, so the caller must not also say that the folder has no
        // circuits.
        any = true;
        return;
    }
    std::sort(names.begin(), names.end());
    std::sort(folders.begin(), folders.end());
    // Avoids a doubled slash: "hw" and "hw/" both give "hw/". back() needs a non-empty path, which
    // holds because only paths found to be folders get here.
    const std::string folder = path.back() == '/' ? path : path + "/";
    for (const std::string& name : names) files.push_back({folder + name, folder + name, {}});
    // Only ever raised, never cleared: the recursive calls share it, so one circuit at any depth
    // is enough.
    any = any || !names.empty();
    for (const std::string& sub : folders) {
        if (recursive) {
            collect_folder(folder + sub, true, files, err, any);
        } else {
            err << PREFIX << folder + sub << ": " << MSG_SKIPPED_FOLDER << '\n';
        }
    }
}

// A folder stands for its *.KYK files; anything else is graded as given.
void collect_files(const std::vector<std::string>& given, bool recursive, std::vector<GradedPath>& files,
                   std::ostream& err) {
    namespace fs = std::filesystem;
    // Keeps the order of the command line, and a path given twice is graded twice. A link to a
    // folder is followed when it is given here, unlike one met inside a folder.
    for (const std::string& path : given) {
        std::error_code ec;
        if (!fs::is_directory(path, ec)) {
            // A path that does not exist also comes here, and is left for the grading to deal
            // with.
            files.push_back({path, path, {}});
            continue;
        }
        bool any = false;
        collect_folder(path, recursive, files, err, any);
        if (!any) err << PREFIX << path << ": " << MSG_NO_KYK_IN_FOLDER << '\n';
    }
}

}  // namespace

// Grades every file against the target and prints the report: exit 0 when
// every file passes, 1 when any does not or the report could not be
// written, 2 for usage errors and targets that cannot be used.
int grade_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GradeArguments a;
    if (!parse_arguments(args, a, err)) return 2;
    GradeOptions options;
    options.minimal = a.minimal;
    // Fills the limits into the same options that carry the minimal rule. It never runs with an
    // assignment, as parse_arguments refuses --gates beside one.
    if (a.gates_given && !parse_gate_kinds(a.gates, options, err)) return 2;

    GradeTarget target;
    std::string message;
    if (!a.assignment.empty()) {
        Assignment assignment;
        if (!read_assignment_file(a.assignment, assignment, message)) {
            err << PREFIX << a.assignment << ": " << message << '\n';
            return 2;
        }
        target = assignment.target;
        // Replaces the options as a whole. Nothing typed is lost, because --gates and --minimal
        // were refused together with --assignment.
        options = assignment.options;
    } else if (!a.reference.empty()) {
        if (!target_from_reference(a.reference, target, message)) {
            err << PREFIX << a.reference << ": " << message << '\n';
            return 2;
        }
    } else if (!a.table.empty()) {
        if (!target_from_table(a.table, a.allow_sparse, target, message)) {
            err << PREFIX << a.table << ": " << message << '\n';
            return 2;
        }
    } else {
        // Each expectation adds to the same target, and the first one that fails ends the run.
        for (const std::string& text : a.expectations) {
            if (!add_expectation(text, target, message)) {
                err << PREFIX << OPTION_EXPECT << " \"" << escaped_name(text) << "\": " << escaped_name(message)
                    << '\n';
                return 2;
            }
        }
    }

    std::vector<GradedPath> files;
    collect_files(a.files, a.recursive, files, err);
    // Reached when every path given was a folder without circuits to grade.
    if (files.empty()) return grade_usage_error(err, MSG_NO_FILES);

    std::vector<FileGrade> grades;
    grades.reserve(files.size());
    for (const GradedPath& f : files) {
        if (!f.problem.empty()) {
            grades.push_back(unreadable_grade(f.listed, f.problem, target));
            continue;
        }
        grades.push_back(grade_file(f.path, f.listed, target, options));
    }

    // Built in memory and sent to out in one piece once every file has been graded.
    std::ostringstream report;
    ReportOptions report_options;
    report_options.format = a.format;
    report_options.by_student = a.by_student;
    report_options.excel = a.excel;
    // The column names follow the target's outputs in their order; number 2 becomes "OUT2".
    for (const TargetOutput& t : target.outputs) report_options.outputs.push_back("OUT" + std::to_string(t.number));
    write_report(report, grades, report_options);
    out << report.str();
    // Checked before the verdicts: a report that did not arrive gives 1 even when every file
    // passed.
    if (!standard_output_written(out, GRADE_COMMAND, err)) return 1;
    // all_of is true for an empty list, but the test for empty files above rules that out.
    const bool all_pass =
        std::all_of(grades.begin(), grades.end(), [](const FileGrade& g) { return g.verdict() == Verdict::Pass; });
    return all_pass ? 0 : 1;
}

}  // namespace logikon
