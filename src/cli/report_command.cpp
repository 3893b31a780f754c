/*
 * Turns a report command line into a PDF in one pass: the arguments are read into a single struct,
 * one of three sources fills a CircuitReport, and that is rendered to bytes and written. The
 * parser has to run first, because the code after it relies on exactly one source and at least one
 * file name being present. Bad usage and unreadable input end with status 2. A refused circuit, an
 * output that is the input file, and a failed PDF end with 1.
 */
#include <QByteArray>
#include <filesystem>
#include <sstream>
#include <string>

#include "circuit/circuit.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/stderr_sink.h"
#include "files/assignment_file.h"
#include "files/kyk_file.h"
#include "raster/picture_export.h"
#include "report/output_file.h"
#include "report/report.h"

namespace logikon {

namespace {

constexpr const char* REPORT_USAGE =
    "usage: logikon-cli report [--no-answers] [--keep table|expressions|canonical]... FILE.KYK OUT.pdf\n"
    "       logikon-cli report [--no-answers] --exercise \"m(...)/VARS\" OUT.pdf\n"
    "       logikon-cli report --assignment TASK.KYKA OUT.pdf\n";
constexpr const char* OPTION_NO_ANSWERS = "--no-answers";
constexpr const char* OPTION_KEEP = "--keep";
constexpr const char* OPTION_EXERCISE = "--exercise";
constexpr const char* OPTION_ASSIGNMENT = "--assignment";
constexpr const char* END_OF_OPTIONS = "--";
constexpr const char* REPORT_COMMAND = "report";
constexpr const char* REPORT_PREFIX = "logikon-cli report: ";
constexpr const char* MSG_UNKNOWN_OPTION = "logikon-cli report: unknown option '";
constexpr const char* MSG_NOT_PDF = "logikon-cli report: the report's name must end in .pdf: ";
constexpr const char* MSG_SAME_AS_INPUT = "logikon-cli report: the report would replace the circuit file: ";
constexpr const char* MSG_CANNOT_WRITE = "logikon-cli report: cannot write ";
constexpr const char* MSG_CANNOT_MAKE = "could not make the report";
constexpr const char* MSG_KEEP_VALUES = "--keep takes table, expressions or canonical";
constexpr const char* MSG_KEEP_ALONE = "--keep goes with --no-answers";
constexpr const char* MSG_ONE_SOURCE = "give a circuit file, --exercise or --assignment";

// The output name is the last entry of files, after the circuit file if there is one. An exercise
// has its own flag, so an empty exercise text still counts as given; an assignment counts once its
// name is not empty.
struct ReportArguments {
    bool answers = true;
    std::vector<std::string> keep;
    std::string exercise;
    std::string assignment;
    bool exercise_given = false;
    std::vector<std::string> files;
};

int report_usage_error(std::ostream& err, const std::string& message) {
    if (!message.empty()) err << REPORT_PREFIX << message << '\n';
    err << REPORT_USAGE;
    return 2;
}

// Reads the arguments; false after the usage error has been printed.
bool parse_report_arguments(const std::vector<std::string>& args, ReportArguments& a, std::ostream& err) {
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, since the part from '=' on is cut off it below; args[i] keeps the full text for
        // the unknown-option message.
        std::string arg = args[i];
        // An empty argument and a lone "-" count as file names, as does anything after "--".
        if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
            a.files.push_back(arg);
            continue;
        }
        if (arg == END_OF_OPTIONS) {
            options_ended = true;
            continue;
        }
        // Compared before the split at '=', so "--no-answers=x" does not match here and ends as an
        // unknown option.
        if (arg == OPTION_NO_ANSWERS) {
            a.answers = false;
            continue;
        }
        std::string value;
        bool inline_value = false;
        // Splits at the first '=': "--exercise=m(1,2)/XYZ" gives the option and "m(1,2)/XYZ", and
        // a later '=' stays in the value.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inline_value = true;
        }
        if (arg != OPTION_KEEP && arg != OPTION_EXERCISE && arg != OPTION_ASSIGNMENT) {
            err << MSG_UNKNOWN_OPTION << args[i] << "'\n" << REPORT_USAGE;
            return false;
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) {
                report_usage_error(err, arg + " wants a value");
                return false;
            }
            // The next argument is taken as the value whatever it looks like, even when it begins
            // with '-'.
            value = args[++i];
        }
        if (arg == OPTION_KEEP) {
            std::stringstream in(value);
            std::string part;
            // "table,canonical" adds two parts. An empty value adds none and passes, while
            // "table,,canonical" yields an empty part and is refused.
            while (std::getline(in, part, ',')) {
                if (part != "table" && part != "expressions" && part != "canonical") {
                    report_usage_error(err, MSG_KEEP_VALUES);
                    return false;
                }
                a.keep.push_back(part);
            }
        } else if (arg == OPTION_EXERCISE) {
            a.exercise = value;
            a.exercise_given = true;
        } else {
            a.assignment = value;
        }
    }
    // Without an exercise or assignment two names are needed, circuit and PDF; with one of them
    // just the PDF.
    const int sources = (a.exercise_given ? 1 : 0) + (a.assignment.empty() ? 0 : 1);
    const std::size_t wanted = sources == 0 ? 2 : 1;
    if (sources > 1 || a.files.size() != wanted) {
        // Too many sources or names get the explanation; too few get the usage text alone.
        report_usage_error(err, a.files.size() > wanted || sources > 1 ? MSG_ONE_SOURCE : "");
        return false;
    }
    // Checked after the loop, so --keep and --no-answers may come in either order.
    if (!a.keep.empty() && a.answers) {
        report_usage_error(err, MSG_KEEP_ALONE);
        return false;
    }
    return true;
}

}  // namespace

// Writes the worksheet report of the circuit, of an exercise line or of an
// assignment's statement as a PDF of A4 pages: with --no-answers every
// answer is left out (--keep keeps a part) and a line for the student's
// name, class and date heads it.
int report_command(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    ReportArguments a;
    if (!parse_report_arguments(args, a, err)) return 2;
    // The parser has made sure that files is not empty, so back() is valid here.
    const std::string& output = a.files.back();
    if (picture_format_for(output) != PictureFormat::Pdf) {
        err << MSG_NOT_PDF << output << "\n" << REPORT_USAGE;
        return 2;
    }
    // The flag for answers sets the starting point, and --keep can then switch single parts on but
    // not off.
    ReportParts parts = report_parts(a.answers);
    for (const std::string& part : a.keep) {
        if (part == "table") parts.output_columns = true;
        if (part == "expressions") parts.expressions = true;
        if (part == "canonical") parts.canonical = true;
    }

    CircuitReport report;
    std::string message;
    if (a.exercise_given) {
        if (!exercise_report(a.exercise, report, message)) {
            err << REPORT_PREFIX << OPTION_EXERCISE << " \"" << a.exercise << "\": " << message << '\n';
            return 2;
        }
    } else if (!a.assignment.empty()) {
        Assignment assignment;
        if (!read_assignment_file(a.assignment, assignment, message)) {
            err << REPORT_PREFIX << a.assignment << ": " << message << '\n';
            return 2;
        }
        if (same_file(a.assignment, output)) {
            err << MSG_SAME_AS_INPUT << output << "\n";
            return 1;
        }
        // The parts chosen from the options are replaced on this path, so --keep has no effect on
        // an assignment.
        assignment_report(assignment, report);
        // A statement is a worksheet: its targets are never printed.
        parts = report_parts(false);
    } else {
        // Compared before anything is written, since the PDF would otherwise take the place of the
        // circuit it is made from.
        if (same_file(a.files[0], output)) {
            err << MSG_SAME_AS_INPUT << output << "\n";
            return 1;
        }
        StderrSink sink(err);
        CIRCUIT_DATA record;
        reset_circuit(record);
        if (!load_circuit(a.files[0], record, sink, command_label(REPORT_COMMAND))) return 2;
        // The report gets the bare file name: "work/half.kyk" is passed as "half.kyk".
        if (!gather_report(record, std::filesystem::path(a.files[0]).filename().string(), sink, report)) return 1;
    }
    const QByteArray bytes = report_pdf(report, parts);
    // Set beforehand for the case of empty bytes: the condition then stops before
    // write_whole_file, and this text is what gets printed.
    std::string reason = MSG_CANNOT_MAKE;
    if (bytes.isEmpty() || !write_whole_file(output, bytes, reason)) {
        err << MSG_CANNOT_WRITE << output << ": " << reason << "\n";
        return 1;
    }
    return 0;
}

}  // namespace logikon
