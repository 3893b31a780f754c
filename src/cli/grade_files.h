// Grading read from files: the circuit files of a class, a reference
// circuit, a target table.
#pragma once

#include <string>

#include "circuit/grading.h"

namespace logikon {

// Reads the circuit file at path for grading: false with MSG_FILE_UNREADABLE
// and the reason in parentheses (no such file, a folder, "1500 of 3939
// bytes" for a file cut short, the field that is wrong, ...).
bool read_circuit_for_grading(const std::string& path, CIRCUIT_DATA& record, std::string& problem);

// Grades the circuit file at path; the grade names it file.
FileGrade grade_file(const std::string& path, const std::string& file, const GradeTarget& target,
                     const GradeOptions& options);

// A grade for a file that could not be read at all.
FileGrade unreadable_grade(const std::string& file, const std::string& problem, const GradeTarget& target);

// Every output of a reference circuit, over the variables that circuit has;
// false with a message for the user (without the program's name).
bool target_from_reference(const std::string& path, GradeTarget& target, std::string& message);
// The target table at path (see target_from_table_text).
bool target_from_table(const std::string& path, bool allow_sparse, GradeTarget& target, std::string& message);

}  // namespace logikon
