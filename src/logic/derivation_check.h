// Checking a derivation: one expression a line, each compared with the line
// before it. The first line that cannot be read or is not equivalent to the
// one before stops the check there; the lines before it are ticked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/boolean_function.h"
#include "logic/expression_parser.h"

namespace logikon {

enum class DerivationStatus {
    Blank,          // an empty line: skipped, the next line is compared with the one before it
    Start,          // the first expression: nothing to compare it with
    Equivalent,     // equivalent to the line before: ticked
    NotEquivalent,  // the first line that differs from the one before: difference says where
    ParseError,     // the first line that cannot be read: parsed says where
    Unchecked,      // after a wrong or unreadable line
};

struct DerivationLine {
    int line = 0;  // 0-based line of the text
    std::string text;
    DerivationStatus status = DerivationStatus::Blank;
    ParsedExpression parsed;
    Equivalence difference;  // NotEquivalent: left the line before, right this line
    std::string message;     // Greek, empty for Blank, Start and Equivalent
};

struct DerivationCheck {
    std::vector<DerivationLine> lines;
    int first_fault = -1;  // index into lines of the NotEquivalent or ParseError line; -1 when none
    bool all_equivalent() const { return first_fault < 0; }
};

// Checks text line by line ('\n' separates the lines; a '\r' before it is
// dropped). Each expression may use any of W X Y Z; two lines are compared
// over the variables of both.
DerivationCheck check_derivation(std::string_view text);

}  // namespace logikon
