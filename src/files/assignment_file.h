// The assignment file (.KYKA): a task a teacher hands out. UTF-8 text, one
// "key = value" a line after the line "LOGIKON-ASSIGNMENT 1" (the format's
// version); lines starting with '#' and empty lines are ignored; in values
// "\n" stands for a line break and "\\" for a backslash. The keys:
//
//   title = Άσκηση 3              the title (required)
//   text = Σχεδιάστε ...\n...      the statement
//   OUT1 = X'Z+YZ'                a target: an expression,
//   OUT2 = m(1,2)+d(3)/XYZ          minterms with don't-cares and variables,
//   OUT3 = table XYZ 0110-01-       or a table, one of 0 1 - per row
//   OUT1.points = 2               the output's points (default 1)
//   gates = AND,OR,NOT:2          the kinds allowed, a most per kind optional
//   minimal = none|sop|pos|either  whether the answer must be minimal
//   check = verdict|row|none      what the student's check may tell
//   exam = yes|no                 exam mode while the assignment is open
//   start = <base64>              a starting circuit: a .KYK image
//
// The file is a contract, not a secret: anyone who opens it in a text editor
// reads the targets.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/grading.h"

namespace logikon {

inline constexpr const char* ASSIGNMENT_MAGIC = "LOGIKON-ASSIGNMENT";
inline constexpr int ASSIGNMENT_VERSION = 1;
// Longest assignment file read.
inline constexpr std::size_t ASSIGNMENT_MAX_SIZE = 1 << 20;

// What the student's check may say: pass or not; also the first wrong row;
// nothing at all.
enum class CheckLevel { Verdict, Row, None };

struct AssignmentOutput {
    int number = 0;
    std::string target;  // as written after "OUTn = "
    int points = 1;
};

struct Assignment {
    std::string title;
    std::string text;
    std::vector<AssignmentOutput> outputs;  // by ascending number
    GradeTarget target;                     // the outputs' functions and points
    GradeOptions options;                   // the gates and the minimality rule
    CheckLevel check = CheckLevel::Verdict;
    bool exam = false;
    bool has_start = false;
    CIRCUIT_DATA start;
};

const char* check_level_name(CheckLevel level);
// "verdict", "row", "none"; false for any other text.
bool check_level_from_name(const std::string& name, CheckLevel& level);

// Reads the file's text; false with "line 3: ..." (or another message for
// the user, in English) when it is not an assignment this program can use.
bool parse_assignment(const std::string& text, Assignment& assignment, std::string& message);
// The file's text of an assignment; parse_assignment reads it back.
std::string assignment_text(const Assignment& assignment);

// Reads an assignment file (regular files only, at most
// ASSIGNMENT_MAX_SIZE bytes); false with the message.
bool read_assignment_file(const std::string& path, Assignment& assignment, std::string& message);
// Writes it atomically; false with the platform's reason.
bool write_assignment_file(const std::string& path, const Assignment& assignment, std::string& reason);

// "table XYZ 0110-01-": f as an embedded table.
std::string table_target_text(const BooleanFunction& f);

}  // namespace logikon
