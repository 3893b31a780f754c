// Grading circuits against a target: the outputs a correct circuit must have,
// each a Boolean function with its don't-cares, the gate kinds it may use and
// whether its answer must be minimal. One engine serves logikon-cli grade and
// the window's check of an assignment.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "circuit/circuit.h"
#include "logic/boolean_function.h"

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
    // Every wrong row in the counterexample's form, in row order.
    std::vector<std::string> wrong_rows;
    std::string expression;  // the solver's expression of the output; empty when there is none
    bool minimal = true;     // false when a minimal answer was asked for and this one is not
    int points = 0;          // earned
    int max_points = 0;      // 0 for an extra output
};

struct FileGrade {
    std::string file;  // the name as given or as found in a folder
    // Gates on a path to an output by kind, kinds in the order AND OR NOT
    // NAND NOR XOR XNOR, those with none left out.
    std::vector<std::pair<std::string, int>> gate_counts;
    std::vector<OutputGrade> outputs;
    // The file's own verdict: pass when every target output passes, else the
    // gravest of its outputs' (unreadable, forbidden, unsolvable, missing, fail).
    Verdict verdict() const;
    // Every failing verdict with the outputs that have it, gravest first:
    // "fail OUT1; missing OUT2"; empty when the file passes.
    std::string reason() const;
    // "AND=2 OR=1 NOT=1"; empty when there are no gates.
    std::string gates_text() const;
    int points() const;
    int max_points() const;
};

// The Greek sentence a gradebook gives for one output ("Σωστό.", "Λάθος σε
// 2 από 8 γραμμές, π.χ. X=1 Y=0 Z=0: αναμενόταν 0, βγήκε 1", ...).
std::string feedback_sentence(const OutputGrade& grade);

struct TargetOutput {
    int number = 0;  // 1 for OUT1
    BooleanFunction function;
    int points = 1;
};

// The target outputs by ascending number, each number once.
struct GradeTarget {
    std::vector<TargetOutput> outputs;
};

// Which minimal form an answer must reach: none asked for; a minimal sum of
// products; a minimal product of sums; either of the two.
enum class MinimalRule { None, Sop, Pos, Either };

// "sop", "pos", "either"; MinimalRule::None for any other text (and "none").
MinimalRule minimal_rule_from_name(const std::string& name);
const char* minimal_rule_name(MinimalRule rule);

struct GateLimit {
    ElementKind kind = ElementKind::none;
    int most = -1;  // -1: any number
};

struct GradeOptions {
    // Gate kinds a circuit may use with their limits; every
    // kind, any number, when unlimited.
    bool kinds_limited = false;
    std::vector<GateLimit> allowed;
    // Note (and earn no points for) a passing output whose expression costs
    // more than a minimal form of the rule.
    MinimalRule minimal = MinimalRule::None;
};

// Grades a circuit already read.
FileGrade grade_circuit(const CIRCUIT_DATA& record, const std::string& file, const GradeTarget& target,
                        const GradeOptions& options);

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

// Every output of a circuit as the target (over the variables that circuit
// has); false with a message for the user when it cannot be one.
bool target_from_circuit(const CIRCUIT_DATA& record, GradeTarget& target, std::string& message);
// One "OUT1=X'Z+YZ'" or "OUT1=m(1,2,3,6)+d(4,5)/XYZ", added to target; an
// output already there is an error. Columns in messages count characters of
// text from 1.
bool add_expectation(const std::string& text, GradeTarget& target, std::string& message);
// The CSV the table command prints (a header of W X Y Z and OUTn names, rows
// of 0 and 1), where an output cell may be '-' (don't care) and rows left out
// are don't-cares; a BOM and ';' separators are read too. A table where more
// than half the rows of an output are don't-cares is refused unless
// allow_sparse.
bool target_from_table_text(const std::string& text, bool allow_sparse, GradeTarget& target, std::string& message);
// Whether more than half of f's rows are don't-cares.
bool mostly_dont_cares(const BooleanFunction& f);

// "AND", "OR", ... for a gate kind; none for any other name.
ElementKind gate_kind_from_name(const std::string& name);
// "NAND,NOT" or "AND:3,OR" (any case, spaces allowed) into options; false
// with the name that is not a kind, or the limit that is not a number.
bool parse_gate_limits(const std::string& text, GradeOptions& options, std::string& bad);
// The same limits as text, "AND:3,OR,NOT".
std::string gate_limits_text(const GradeOptions& options);

}  // namespace logikon
