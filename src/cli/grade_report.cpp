/*
 * Turns grading records into text: plain lines, CSV or JSON, and a one-line summary. write_report
 * picks a writer, which walks the files and their outputs in the order given and takes its wording
 * from verdict_name. A file's verdict is not stored but worked out from its outputs at each call,
 * so the JSON report and the summary cannot disagree about it. The writers hold no state between
 * calls; a row count below zero and an empty output name are the two special values they must
 * handle.
 */
#include "cli/grade_report.h"

#include <array>
#include <cstdio>

namespace logikon {

namespace {

// Gravest first: the file's verdict is the first of these among its outputs.
constexpr std::array<Verdict, 5> FAILING_BY_GRAVITY = {Verdict::Unreadable, Verdict::Forbidden, Verdict::Unsolvable,
                                                       Verdict::Missing, Verdict::Fail};
// The order of the summary's counts.
constexpr std::array<Verdict, 6> SUMMARY_ORDER = {Verdict::Pass,       Verdict::Fail,      Verdict::Missing,
                                                  Verdict::Unsolvable, Verdict::Forbidden, Verdict::Unreadable};

// A negative count means nothing was compared and leaves the field empty, while 0 is a real count:
// -1 gives "", 0 gives "0".
std::string rows_field(int rows) {
    return rows < 0 ? std::string() : std::to_string(rows);
}

void write_plain(std::ostream& out, const std::vector<FileGrade>& grades) {
    for (const FileGrade& file : grades) {
        // The gates belong to the file, so the text is built once and repeated on the line of each
        // of its outputs.
        const std::string gates = file.gates_text();
        for (const OutputGrade& o : file.outputs) {
            std::string line = file.file + ":";
            // The name is empty for a file that could not be read; skipping it here keeps a double
            // space out of "a.kyk: unreadable".
            if (!o.output.empty()) line += " " + o.output;
            line += " ";
            line += verdict_name(o.verdict);
            // Zero passes this test: an output whose rows are all don't-cares prints "0/0 rows",
            // while -1 prints no count. With 8 rows checked and 6 correct the line goes on "fail
            // 6/8 rows", then the counterexample.
            if (o.rows_checked >= 0) {
                line += ' ';
                line += std::to_string(o.rows_correct);
                line += '/';
                line += std::to_string(o.rows_checked);
                line += " rows";
            }
            if (!o.counterexample.empty()) line += ", " + o.counterexample;
            if (o.verdict != Verdict::Unreadable && !gates.empty()) line += "; gates " + gates;
            if (!o.note.empty()) line += "; " + o.note;
            out << line << '\n';
        }
    }
    // This closing line belongs to the plain report; the CSV and JSON writers leave it out so that
    // their output stays pure data.
    out << grade_summary(grades) << '\n';
}

void write_csv(std::ostream& out, const std::vector<FileGrade>& grades) {
    // Records end in LF, as the table command's CSV does; fields are quoted
    // as RFC 4180 asks.
    out << CSV_HEADER << '\n';
    for (const FileGrade& file : grades) {
        const std::string gates = file.gates_text();
        for (const OutputGrade& o : file.outputs) {
            // The fields must keep the order of CSV_HEADER. Verdict names and row counts hold no
            // comma or quote, so they skip csv_field.
            out << csv_field(file.file) << ',' << csv_field(o.output) << ',' << verdict_name(o.verdict) << ','
                << rows_field(o.rows_checked) << ',' << rows_field(o.rows_correct) << ',' << csv_field(o.counterexample)
                << ',' << csv_field(o.verdict == Verdict::Unreadable ? "" : gates) << ',' << csv_field(o.note) << '\n';
        }
    }
}

// JSON has a value for "not compared", so -1 becomes null here where the CSV leaves the field
// empty.
std::string json_rows(int rows) {
    return rows < 0 ? std::string("null") : std::to_string(rows);
}

// Writes one array with each file's object on its own line. With no files the result is "[" and
// "]" on two lines, still valid JSON.
void write_json(std::ostream& out, const std::vector<FileGrade>& grades) {
    out << "[\n";
    for (std::size_t f = 0; f < grades.size(); ++f) {
        const FileGrade& file = grades[f];
        std::string line = "{\"file\":" + json_string(file.file) +
                           ",\"verdict\":" + json_string(verdict_name(file.verdict())) + ",\"gates\":{";
        for (std::size_t k = 0; k < file.gate_counts.size(); ++k) {
            if (k > 0) line += ",";
            line += json_string(file.gate_counts[k].first) + ":" + std::to_string(file.gate_counts[k].second);
        }
        line += "},\"outputs\":[";
        // A flag rather than the loop index decides on the comma, because a skipped entry must not
        // leave a comma behind.
        bool first = true;
        std::string problem;
        for (const OutputGrade& o : file.outputs) {
            // An entry without a name stands for the whole file, so it gets no place in "outputs";
            // its note is kept for the "problem" key below.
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
        // JSON allows no comma after the last element.
        if (f + 1 < grades.size()) line += ",";
        out << line << '\n';
    }
    out << "]\n";
}

}  // namespace

const char* verdict_name(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return "pass";
        case Verdict::Fail:
            return "fail";
        case Verdict::Missing:
            return "missing";
        case Verdict::Unsolvable:
            return "unsolvable";
        case Verdict::Unreadable:
            return "unreadable";
        case Verdict::Forbidden:
            return "forbidden";
        case Verdict::Extra:
            return "extra";
    }
    // Reached only by a value outside the enumeration. As the switch has no default, a compiler
    // that checks enum switches can point out an enumerator without a case.
    return "";
}

// Gravity is the outer loop, so the order of the outputs does not matter: Fail followed by Missing
// gives Missing. Extra is not in the list, so extra outputs alone, or no outputs at all, give
// Pass.
Verdict FileGrade::verdict() const {
    for (Verdict grave : FAILING_BY_GRAVITY) {
        for (const OutputGrade& o : outputs) {
            if (o.verdict == grave) return grave;
        }
    }
    return Verdict::Pass;
}

std::string FileGrade::gates_text() const {
    std::string text;
    for (const auto& [kind, count] : gate_counts) {
        if (!text.empty()) text += " ";
        text += kind + "=" + std::to_string(count);
    }
    return text;
}

std::string grade_summary(const std::vector<FileGrade>& grades) {
    // counts[k] belongs to SUMMARY_ORDER[k]. Each verdict that FileGrade::verdict can return is in
    // that list, so the counts add up to the number of files; one added to FAILING_BY_GRAVITY must
    // be added there too.
    std::array<int, SUMMARY_ORDER.size()> counts{};
    for (const FileGrade& file : grades) {
        const Verdict v = file.verdict();
        for (std::size_t k = 0; k < SUMMARY_ORDER.size(); ++k) {
            if (SUMMARY_ORDER[k] == v) ++counts[k];
        }
    }
    std::string text = std::to_string(grades.size()) + (grades.size() == 1 ? " file" : " files");
    // The first count printed follows a colon and later ones a comma. With no files neither
    // appears and the text is just "0 files".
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

std::string csv_field(const std::string& text) {
    // Text without these characters goes out unchanged. Otherwise a"b becomes "a""b", each inner
    // quote written twice.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string json_string(const std::string& text) {
    std::string s = "\"";
    for (char c : text) {
        // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and pass
        // the test for control characters below.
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

void write_report(std::ostream& out, const std::vector<FileGrade>& grades, ReportFormat format) {
    switch (format) {
        case ReportFormat::Plain:
            write_plain(out, grades);
            break;
        case ReportFormat::Csv:
            write_csv(out, grades);
            break;
        case ReportFormat::Json:
            write_json(out, grades);
            break;
    }
}

}  // namespace logikon
