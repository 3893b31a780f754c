/*
 * Turns finished grades into text on a stream, either as one record per output or as a gradebook
 * with one record per file. write_report picks one of six writers from the layout and format in
 * its options. The writers share small helpers: escaped_name makes file names valid UTF-8 first,
 * and csv_field or json_string then quotes the result for its format. Nothing is kept between
 * calls, and the grades are only read. The gradebook takes its columns from options.outputs, so
 * that list has to name the outputs of the target the files were graded against.
 */
#include "cli/grade_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace logikon {

namespace {

// The order of the summary's counts.
constexpr std::array<Verdict, 6> SUMMARY_ORDER = {Verdict::Pass,       Verdict::Fail,      Verdict::Missing,
                                                  Verdict::Unsolvable, Verdict::Forbidden, Verdict::Unreadable};

// A negative count stands for rows that were not compared. It becomes an empty field, which keeps
// it apart from a real count of 0.
std::string rows_field(int rows) {
    return rows < 0 ? std::string() : std::to_string(rows);
}

// Writes a line per output, then the two summary lines. A failing output reads like "a.kyk: OUT1
// fail 3/4 rows, X=1 expected 1 got 0; gates ...", and each part is left out when it has nothing
// to say.
void write_plain(std::ostream& out, const std::vector<FileGrade>& grades) {
    for (const FileGrade& file : grades) {
        const std::string gates = file.gates_text();
        for (const OutputGrade& o : file.outputs) {
            std::string line = escaped_name(file.file) + ":";
            if (!o.output.empty()) line += " " + o.output;
            line += " ";
            line += verdict_name(o.verdict);
            if (o.rows_checked >= 0) {
                line += ' ';
                line += std::to_string(o.rows_correct);
                line += '/';
                line += std::to_string(o.rows_checked);
                line += " rows";
            }
            // The counterexample follows a comma because it explains the row count, while gates
            // and note are separate remarks after semicolons.
            if (!o.counterexample.empty()) line += ", " + o.counterexample;
            if (o.verdict != Verdict::Unreadable && !gates.empty()) line += "; gates " + gates;
            if (!o.note.empty()) line += "; " + o.note;
            out << line << '\n';
        }
    }
    out << grade_summary(grades) << '\n' << points_summary(grades) << '\n';
}

// The order of the fields written below has to stay that of CSV_HEADER, since nothing else ties a
// value to its column. Gates belong to the file, so they are repeated on each of its rows.
void write_csv(std::ostream& out, const std::vector<FileGrade>& grades, bool excel) {
    // Records end in LF, as the table command's CSV does; fields are quoted
    // as RFC 4180 asks. For a spreadsheet: a BOM, ';' and CR LF.
    const char sep = excel ? ';' : ',';
    const char* eol = excel ? "\r\n" : "\n";
    // The header is a copy because the spreadsheet form swaps its commas for semicolons. That
    // works as long as no column name holds a comma itself.
    std::string header = CSV_HEADER;
    if (excel) {
        out << "\xEF\xBB\xBF";
        std::replace(header.begin(), header.end(), ',', ';');
    }
    out << header << eol;
    for (const FileGrade& file : grades) {
        const std::string gates = file.gates_text();
        for (const OutputGrade& o : file.outputs) {
            // Only free text goes through csv_field. The separator is passed along because it
            // decides what needs quotes: "a;b" is quoted in the spreadsheet form and left bare in
            // the comma form.
            out << csv_field(escaped_name(file.file), sep) << sep << csv_field(o.output, sep) << sep
                << verdict_name(o.verdict) << sep << rows_field(o.rows_checked) << sep << rows_field(o.rows_correct)
                << sep << csv_field(o.counterexample, sep) << sep
                << csv_field(o.verdict == Verdict::Unreadable ? "" : gates, sep) << sep << csv_field(o.note, sep)
                << eol;
        }
    }
}

// The JSON counterpart of rows_field: a count that was never made is null, so the key is present
// in each output object and its value is a number or null.
std::string json_rows(int rows) {
    return rows < 0 ? std::string("null") : std::to_string(rows);
}

// Writes an array with one file object to a line. Each line is built whole before it goes out, and
// its comma depends on whether another file follows, so an empty list gives "[" and "]" alone.
void write_json(std::ostream& out, const std::vector<FileGrade>& grades) {
    out << "[\n";
    for (std::size_t f = 0; f < grades.size(); ++f) {
        const FileGrade& file = grades[f];
        std::string line = "{\"file\":" + json_string(escaped_name(file.file)) +
                           ",\"verdict\":" + json_string(verdict_name(file.verdict())) + ",\"gates\":{";
        for (std::size_t k = 0; k < file.gate_counts.size(); ++k) {
            if (k > 0) line += ",";
            line += json_string(file.gate_counts[k].first) + ":" + std::to_string(file.gate_counts[k].second);
        }
        line += "},\"outputs\":[";
        // A flag decides the comma, not the position in the list: the entry without an output name
        // is skipped, so the first object written need not be the first entry.
        bool first = true;
        std::string problem;
        for (const OutputGrade& o : file.outputs) {
            // An entry without an output name speaks for the whole file. Its note is kept for the
            // "problem" key below and it gets no object of its own.
            if (o.output.empty()) {
                problem = o.note;
                continue;
            }
            if (!first) line += ",";
            first = false;
            line += "{\"output\":" + json_string(o.output) + ",\"verdict\":" + json_string(verdict_name(o.verdict)) +
                    ",\"rows_checked\":" + json_rows(o.rows_checked) +
                    ",\"rows_correct\":" + json_rows(o.rows_correct) + ",\"counterexample\":" +
                    (o.counterexample.empty() ? std::string("null") : json_string(o.counterexample)) +
                    ",\"note\":" + json_string(o.note) + "}";
        }
        line += "]";
        if (file.verdict() == Verdict::Unreadable) line += ",\"problem\":" + json_string(problem);
        line += "}";
        if (f + 1 < grades.size()) line += ",";
        out << line << '\n';
    }
    out << "]\n";
}

// The output's grade in a file, or nullptr when the file has none (an
// unreadable file).
const OutputGrade* find_output(const FileGrade& file, const std::string& name) {
    for (const OutputGrade& o : file.outputs) {
        // Extra entries are passed over because a second output with the number of a targeted one
        // carries the same name, and the gradebook column must show the graded one.
        if (o.output == name && o.verdict != Verdict::Extra) return &o;
    }
    return nullptr;
}

// The file-level problem of an unreadable file.
std::string file_problem(const FileGrade& file) {
    for (const OutputGrade& o : file.outputs) {
        if (o.output.empty()) return o.note;
    }
    return {};
}

// The separator is added once the text has something in it, so {"a", "b"} with "; " gives "a; b"
// and an empty list gives the empty text.
std::string joined(const std::vector<std::string>& items, const std::string& between) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += between;
        text += item;
    }
    return text;
}

std::string output_feedback(const FileGrade& file, const OutputGrade* o) {
    if (o != nullptr) return feedback_sentence(*o);
    OutputGrade unreadable;
    unreadable.verdict = Verdict::Unreadable;
    unreadable.note = file_problem(file);
    return feedback_sentence(unreadable);
}

// Writes one row per file: six fields for the file, then five for each output in options.outputs.
// The order must match gradebook_header, which names the same columns separately.
void write_gradebook_csv(std::ostream& out, const std::vector<FileGrade>& grades, const ReportOptions& options) {
    const char sep = options.excel ? ';' : ',';
    // A spreadsheet takes a file with this mark for UTF-8.
    if (options.excel) out << "\xEF\xBB\xBF";
    const char* eol = options.excel ? "\r\n" : "\n";
    out << gradebook_header(options.outputs, sep) << eol;
    for (const FileGrade& file : grades) {
        const std::string name = escaped_name(file.file);
        out << csv_field(student_name(name), sep) << sep << csv_field(name, sep) << sep << verdict_name(file.verdict())
            << sep << csv_field(file.reason(), sep) << sep << file.points() << sep << file.max_points();
        // The loop runs over the target's outputs and not over the file's own entries. An
        // unreadable file therefore still fills all its columns, with the Unreadable verdict and
        // the file's problem as the note, and the rows stay aligned.
        for (const std::string& output : options.outputs) {
            const OutputGrade* o = find_output(file, output);
            out << sep << verdict_name(o ? o->verdict : Verdict::Unreadable) << sep
                << csv_field(o ? o->expression : "", sep) << sep << csv_field(o ? joined(o->wrong_rows, "; ") : "", sep)
                << sep << csv_field(output_feedback(file, o), sep) << sep
                << csv_field(o ? o->note : file_problem(file), sep);
        }
        out << eol;
    }
}

// The order of the summary's verdict keys in the gradebook's JSON. Extra is not among them, as it
// marks a single output and is not counted here.
constexpr std::array<Verdict, 6> GRADEBOOK_VERDICTS = {Verdict::Pass,       Verdict::Fail,      Verdict::Missing,
                                                       Verdict::Unsolvable, Verdict::Forbidden, Verdict::Unreadable};

std::string two_decimals(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

// The mean is taken over all files, unreadable ones included. An empty list gives 0, which avoids
// a division by zero.
double mean_points(const std::vector<FileGrade>& grades) {
    if (grades.empty()) return 0;
    double sum = 0;
    for (const FileGrade& g : grades) sum += g.points();
    return sum / static_cast<double>(grades.size());
}

// Takes the largest maximum among the files and not the first one's, so a single file with a lower
// maximum does not lower the figure. An empty list gives 0.
int most_points(const std::vector<FileGrade>& grades) {
    int most = 0;
    for (const FileGrade& g : grades) most = std::max(most, g.max_points());
    return most;
}

// Writes an object with a "students" array, one file to a line, followed by "summary". Names,
// notes and wrong rows pass through json_string; numbers are written bare.
void write_gradebook_json(std::ostream& out, const std::vector<FileGrade>& grades, const ReportOptions& options) {
    out << "{\"students\":[\n";
    for (std::size_t f = 0; f < grades.size(); ++f) {
        const FileGrade& file = grades[f];
        const std::string name = escaped_name(file.file);
        std::string line = "{\"student\":" + json_string(student_name(name)) + ",\"file\":" + json_string(name) +
                           ",\"verdict\":" + json_string(verdict_name(file.verdict())) +
                           ",\"reason\":" + json_string(file.reason()) +
                           ",\"points\":" + std::to_string(file.points()) +
                           ",\"max_points\":" + std::to_string(file.max_points()) + ",\"outputs\":[";
        for (std::size_t k = 0; k < options.outputs.size(); ++k) {
            // A null result means the file has no grade for this output. The object is still
            // written, with 0 points, an empty expression and no wrong rows, so that each student
            // has the same list of outputs.
            const OutputGrade* o = find_output(file, options.outputs[k]);
            if (k > 0) line += ",";
            line += "{\"output\":" + json_string(options.outputs[k]) +
                    ",\"verdict\":" + json_string(verdict_name(o ? o->verdict : Verdict::Unreadable)) +
                    ",\"points\":" + std::to_string(o ? o->points : 0) +
                    ",\"max_points\":" + std::to_string(o ? o->max_points : 0) +
                    ",\"expression\":" + json_string(o ? o->expression : "") + ",\"wrong_rows\":[";
            if (o) {
                for (std::size_t w = 0; w < o->wrong_rows.size(); ++w) {
                    if (w > 0) line += ",";
                    line += json_string(o->wrong_rows[w]);
                }
            }
            line += "],\"feedback\":" + json_string(output_feedback(file, o)) +
                    ",\"note\":" + json_string(o ? o->note : file_problem(file)) + "}";
        }
        line += "]}";
        if (f + 1 < grades.size()) line += ",";
        out << line << '\n';
    }
    std::string summary = "],\n\"summary\":{\"files\":" + std::to_string(grades.size());
    // Each verdict gets its key even when its count is 0, unlike in grade_summary, so a program
    // reading the file can rely on the keys being there.
    for (Verdict v : GRADEBOOK_VERDICTS) {
        int count = 0;
        for (const FileGrade& g : grades) count += g.verdict() == v ? 1 : 0;
        summary += ",\"" + std::string(verdict_name(v)) + "\":" + std::to_string(count);
    }
    summary += ",\"mean_points\":" + two_decimals(mean_points(grades)) +
               ",\"max_points\":" + std::to_string(most_points(grades)) + "}}\n";
    out << summary;
}

// Each file takes one line, with its points first and then a feedback sentence for each output,
// such as "ab: fail, 1 of 2 points; OUT1 ...; OUT2 ...".
void write_gradebook_plain(std::ostream& out, const std::vector<FileGrade>& grades, const ReportOptions& options) {
    for (const FileGrade& file : grades) {
        const std::string name = escaped_name(file.file);
        std::string line = student_name(name) + ": " + verdict_name(file.verdict()) + ", " +
                           std::to_string(file.points()) + " of " + std::to_string(file.max_points()) + " points";
        for (const std::string& output : options.outputs) {
            line += "; " + output + " " + output_feedback(file, find_output(file, output));
        }
        out << line << '\n';
    }
    out << grade_summary(grades) << '\n' << points_summary(grades) << '\n';
}
}  // namespace

std::string grade_summary(const std::vector<FileGrade>& grades) {
    std::array<int, SUMMARY_ORDER.size()> counts{};
    for (const FileGrade& file : grades) {
        const Verdict v = file.verdict();
        for (std::size_t k = 0; k < SUMMARY_ORDER.size(); ++k) {
            if (SUMMARY_ORDER[k] == v) ++counts[k];
        }
    }
    std::string text = std::to_string(grades.size()) + (grades.size() == 1 ? " file" : " files");
    // The first count follows ": " and later ones ", ". With no count to list neither is used, so
    // an empty list gives just "0 files".
    const char* separator = ": ";
    for (std::size_t k = 0; k < SUMMARY_ORDER.size(); ++k) {
        if (counts[k] == 0) continue;
        text += separator;
        text += std::to_string(counts[k]);
        text += ' ';
        text += verdict_name(SUMMARY_ORDER[k]);
        separator = ", ";
    }
    return text;
}

std::string csv_field(const std::string& text, char separator) {
    // find_first_of takes this array as a C string, so the closing '\0' is needed to end the
    // search set.
    const char specials[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(specials) == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside the field is written twice: a"b becomes "a""b" with the outer quotes.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string json_string(const std::string& text) {
    std::string s = "\"";
    for (char c : text) {
        // The unsigned copy matters in the control character test below: where char is signed, a
        // UTF-8 byte such as 0xC3 would be negative and would pass for a value under 0x20.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", u);
                    s += buf;
                } else {
                    s += c;
                }
        }
    }
    return s + "\"";
}

// Builds the six file columns and then five for each output, so OUT1 adds OUT1_verdict to
// OUT1_note. The suffixes must keep the order in which write_gradebook_csv writes its values.
std::string gradebook_header(const std::vector<std::string>& outputs, char separator) {
    const std::string sep(1, separator);
    std::string header =
        "student" + sep + "file" + sep + "verdict" + sep + "reason" + sep + "points" + sep + "max_points";
    for (const std::string& o : outputs) {
        for (const char* field : {"_verdict", "_expression", "_wrong_rows", "_feedback", "_note"}) {
            header += sep + o + field;
        }
    }
    return header;
}

// stem() drops the folder and only the last extension: "class/a.b.kyk" gives "a.b".
std::string student_name(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

// Walks the text one sequence at a time. The lead byte gives the length n, the following bytes are
// checked, and the sequence is copied whole or its first byte is escaped.
std::string escaped_name(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The length of a well-formed UTF-8 sequence starting here, or 0.
        std::size_t n = 0;
        if (c < 0x80) {
            n = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
        }
        // The length is tested before any following byte is read, so a sequence cut off by the end
        // of the text fails here.
        bool ok = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok && n >= 3) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            // No overlong forms, no surrogates, nothing past U+10FFFF.
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
                (c == 0xF4 && c1 >= 0x90)) {
                ok = false;
            }
        }
        if (ok) {
            out.append(text, i, n);
            i += n;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            // Only one byte is passed over after a failure, so a valid character right behind a
            // bad byte is still found: E9 followed by 'a' gives \xE9a.
            ++i;
        }
    }
    return out;
}

std::string points_summary(const std::vector<FileGrade>& grades) {
    return "mean points " + two_decimals(mean_points(grades)) + " of " + std::to_string(most_points(grades));
}

// The plain and JSON forms take no notice of excel, which changes only the two CSV writers.
void write_report(std::ostream& out, const std::vector<FileGrade>& grades, const ReportOptions& options) {
    if (options.by_student) {
        switch (options.format) {
            case ReportFormat::Plain:
                write_gradebook_plain(out, grades, options);
                break;
            case ReportFormat::Csv:
                write_gradebook_csv(out, grades, options);
                break;
            case ReportFormat::Json:
                write_gradebook_json(out, grades, options);
                break;
        }
        return;
    }
    switch (options.format) {
        case ReportFormat::Plain:
            write_plain(out, grades);
            break;
        case ReportFormat::Csv:
            write_csv(out, grades, options.excel);
            break;
        case ReportFormat::Json:
            write_json(out, grades);
            break;
    }
}

}  // namespace logikon
