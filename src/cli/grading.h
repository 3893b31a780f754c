// Grading circuit files against a target: the outputs a correct circuit must
// have, each a Boolean function with its don't-cares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "cli/grade_report.h"
#include "logic/boolean_function.h"

namespace logikon {

struct TargetOutput {
    int number = 0;  // 1 for OUT1
    BooleanFunction function;
};

// The target outputs by ascending number, each number once.
struct GradeTarget {
    std::vector<TargetOutput> outputs;
};

struct GradeOptions {
    // Gate kinds a circuit may use; every kind when unlimited.
    bool kinds_limited = false;
    std::vector<ElementKind> allowed_kinds;
    // Note a passing output whose expression costs more than a minimal sum
    // of products.
    bool minimal = false;
};

// Grades the circuit file at path; the grade names it file.
FileGrade grade_file(const std::string& path, const std::string& file, const GradeTarget& target,
                     const GradeOptions& options);
// Grades a circuit already read.
FileGrade grade_circuit(const CIRCUIT_DATA& record, const std::string& file, const GradeTarget& target,
                        const GradeOptions& options);

// Reads the circuit file at path for grading: false with the loader's
// message, or with MSG_FILE_UNREADABLE and the length for a file cut short.
bool read_circuit_for_grading(const std::string& path, CIRCUIT_DATA& record, std::string& problem);

// Every output of a circuit, by ascending number (then slot), with its
// function over the variables the circuit has.
struct CircuitOutput {
    int number = 0;
    int slot = -1;
    bool wired = false;        // something is wired into it
    BooleanFunction function;  // valid only when wired and the circuit could be solved
};
// Lists the outputs; false with the solver's message when the circuit cannot
// be solved (the list is still complete, without functions).
bool circuit_outputs(const CIRCUIT_DATA& record, std::vector<CircuitOutput>& outputs, std::string& problem);

// The three ways of stating a target. Each returns false with a message for
// the user (without the program's name) when the target cannot be used.
//
// Every output of a reference circuit, over the variables that circuit has.
bool target_from_reference(const std::string& path, GradeTarget& target, std::string& message);
bool target_from_circuit(const CIRCUIT_DATA& record, GradeTarget& target, std::string& message);
// One "OUT1=X'Z+YZ'" or "OUT1=m(1,2,3,6)+d(4,5)/XYZ", added to target; an
// output already there is an error. Columns in messages count characters of
// text from 1.
bool add_expectation(const std::string& text, GradeTarget& target, std::string& message);
// The CSV the table command prints (a header of W X Y Z and OUTn names, rows
// of 0 and 1), where an output cell may be '-' (don't care) and rows left out
// are don't-cares.
bool target_from_table(const std::string& path, GradeTarget& target, std::string& message);

// "AND", "OR", ... for a gate kind; ElementKind::none for any other name.
ElementKind gate_kind_from_name(const std::string& name);

}  // namespace logikon
