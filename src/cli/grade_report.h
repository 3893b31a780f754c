// What grading found for each file, and the three reports written from it:
// plain text, CSV and JSON. The reports depend on nothing but these records,
// so the same grades always give the same bytes.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace logikon {

// Pass and extra do not fail a file; every other verdict does.
enum class Verdict { Pass, Fail, Missing, Unsolvable, Unreadable, Forbidden, Extra };

// "pass", "fail", ...
const char* verdict_name(Verdict verdict);

// One target output of one file (or an extra output, or the whole file when
// it cannot be read: output empty).
struct OutputGrade {
    std::string output;  // "OUT1"; empty for an unreadable file
    Verdict verdict = Verdict::Pass;
    // Rows compared (don't-care rows excluded) and rows that agree; -1 when
    // nothing was compared.
    int rows_checked = -1;
    int rows_correct = -1;
    std::string counterexample;  // "W=1 X=0 Y=1 Z=1 expected 1 got 0" for the first wrong row
    std::string note;            // the solver's or the loader's message, forbidden kinds, the minimal note
};

struct FileGrade {
    std::string file;  // the name as given or as found in a folder
    // Gates in use by kind, kinds in the order AND OR NOT NAND NOR XOR XNOR,
    // those with none left out.
    std::vector<std::pair<std::string, int>> gate_counts;
    std::vector<OutputGrade> outputs;
    // The file's own verdict: pass when every target output passes, else the
    // gravest of its outputs' (unreadable, forbidden, unsolvable, missing, fail).
    Verdict verdict() const;
    // "AND=2 OR=1 NOT=1"; empty when there are no gates.
    std::string gates_text() const;
};

enum class ReportFormat { Plain, Csv, Json };

// The CSV header, byte for byte.
inline constexpr const char* CSV_HEADER = "file,output,verdict,rows_checked,rows_correct,counterexample,gates,note";

void write_report(std::ostream& out, const std::vector<FileGrade>& grades, ReportFormat format);

// "23 files: 19 pass, 3 fail, 1 unreadable" (only verdicts that occur).
std::string grade_summary(const std::vector<FileGrade>& grades);

// A CSV field quoted as RFC 4180 asks: in double quotes, inner quotes doubled,
// when it holds a comma, a quote, CR or LF.
std::string csv_field(const std::string& text);
// A JSON string literal: quotes, backslash and control characters escaped;
// other bytes (UTF-8) as they are.
std::string json_string(const std::string& text);

}  // namespace logikon
