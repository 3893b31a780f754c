// What grading found for each file, and the three reports written from it:
// plain text, CSV and JSON. The reports depend on nothing but these records,
// so the same grades always give the same bytes.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "circuit/grading.h"

namespace logikon {

enum class ReportFormat { Plain, Csv, Json };

// The CSV header, byte for byte.
inline constexpr const char* CSV_HEADER = "file,output,verdict,rows_checked,rows_correct,counterexample,gates,note";

// The gradebook's layout: one row per file (--by-student) and, for a
// spreadsheet in a Greek locale, a BOM and ';' between fields (--excel).
struct ReportOptions {
    ReportFormat format = ReportFormat::Plain;
    bool by_student = false;
    bool excel = false;
    std::vector<std::string> outputs;  // the target's outputs, "OUT1", ..., for the gradebook's columns
};

void write_report(std::ostream& out, const std::vector<FileGrade>& grades, const ReportOptions& options);

// The gradebook's header, byte for byte, for the outputs given.
std::string gradebook_header(const std::vector<std::string>& outputs, char separator);

// The student's name: the file name without its folder and its extension.
std::string student_name(const std::string& file);

// The text with every byte that is not part of valid UTF-8 written as \xHH
// (two upper-case hex digits), so that CSV and JSON stay valid.
std::string escaped_name(const std::string& text);

// "mean points 1.50 of 2" (two decimals).
std::string points_summary(const std::vector<FileGrade>& grades);

// "23 files: 19 pass, 3 fail, 1 unreadable" (only verdicts that occur).
std::string grade_summary(const std::vector<FileGrade>& grades);

// A CSV field quoted as RFC 4180 asks: in double quotes, inner quotes doubled,
// when it holds a comma, a quote, CR or LF.
std::string csv_field(const std::string& text, char separator = ',');
// A JSON string literal: quotes, backslash and control characters escaped;
// other bytes (UTF-8) as they are.
std::string json_string(const std::string& text);

}  // namespace logikon
