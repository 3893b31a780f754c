/*
 * Splits a text into lines, then walks them once, parsing each expression and comparing it with
 * the last good one. The first fault switches the rest of the walk to marking lines Unchecked.
 * Parsed expressions have no don't-cares, so equivalence carries from line to line and a
 * derivation without a fault ends equivalent to its start.
 */
#include "logic/derivation_check.h"

#include "logic/loop_practice.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// %1 the row, %2 the variables' values there, %3 and %4 the two values.
constexpr const char* MSG_DIFFERS =
    N_("Δεν είναι ισοδύναμη με την προηγούμενη: διαφέρουν στη γραμμή %1 του πίνακα αλήθειας (%2), όπου η "
       "προηγούμενη δίνει %3 και αυτή %4.");
constexpr const char* MSG_UNCHECKED = N_("Δεν ελέγχθηκε: διορθώστε πρώτα την παραπάνω γραμμή.");

bool blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

DerivationCheck check_derivation(std::string_view text) {
    DerivationCheck check;
    std::vector<std::string_view> raw;
    std::size_t at = 0;
    // Runs once even for an empty text, and a trailing '\n' yields one more, empty line, so
    // indexes into raw match the line numbers of the text.
    while (true) {
        const std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        raw.push_back(line);
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    const ParsedExpression* previous = nullptr;
    // The list is completed before any line is checked because previous points into it: a
    // push_back during the second loop could reallocate the vector and leave that pointer
    // dangling.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        DerivationLine line;
        line.line = static_cast<int>(i);
        line.text = std::string(raw[i]);
        check.lines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < check.lines.size(); ++i) {
        DerivationLine& line = check.lines[i];
        // Tested before the fault, so an empty line stays Blank even below a wrong one, and
        // previous is not moved.
        if (blank(line.text)) continue;
        if (check.first_fault >= 0) {
            line.status = DerivationStatus::Unchecked;
            line.message = tr_text(MSG_UNCHECKED);
            continue;
        }
        line.parsed = parse_expression(line.text);
        if (!line.parsed.ok) {
            line.status = DerivationStatus::ParseError;
            line.message = parse_error_message(line.parsed, current_language());
            check.first_fault = static_cast<int>(i);
            continue;
        }
        if (previous == nullptr) {
            line.status = DerivationStatus::Start;
        } else {
            line.difference = compare_functions(previous->function, line.parsed.function);
            if (line.difference.equivalent) {
                line.status = DerivationStatus::Equivalent;
            } else {
                line.status = DerivationStatus::NotEquivalent;
                line.message = tr_fill(
                    MSG_DIFFERS,
                    {std::to_string(line.difference.row), row_values_text(line.difference.vars, line.difference.row),
                     std::to_string(line.difference.left_value), std::to_string(line.difference.right_value)});
                check.first_fault = static_cast<int>(i);
                continue;
            }
        }
        // Reached just by the start line and by equivalent ones, so previous refers to a line that
        // parsed.
        previous = &line.parsed;
    }
    return check;
}

}  // namespace logikon
