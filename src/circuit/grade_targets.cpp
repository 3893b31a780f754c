// The targets of grading: a circuit's outputs, expectations as text, or a
// target table.
#include <algorithm>
#include <bit>
#include <cctype>
#include <sstream>

#include "circuit/grading.h"
#include "circuit/solver.h"
#include "logic/expression_parser.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// These texts are the reasons given back in message; the ones about an expectation's syntax get a
// column in front from at_column.
constexpr const char* MSG_NO_OUTPUTS = "the circuit has no outputs";
constexpr const char* MSG_EXPECTED_OUTPUT = "expected an output name such as OUT1";
constexpr const char* MSG_EXPECTED_EQUALS = "expected '='";
constexpr const char* MSG_EXPECTED_M = "expected 'm('";
constexpr const char* MSG_EXPECTED_ROW = "expected a row number";
constexpr const char* MSG_EXPECTED_LIST_END = "expected ',' or ')'";
// Used after the minterm list, where don't-cares or the variables may follow; after a don't-care
// list only the slash can, hence MSG_EXPECTED_SLASH.
constexpr const char* MSG_EXPECTED_D = "expected '+d(' or '/'";
constexpr const char* MSG_EXPECTED_DONT_CARES = "expected 'd('";
constexpr const char* MSG_EXPECTED_SLASH = "expected '/'";
constexpr const char* MSG_EXPECTED_VARIABLES = "expected the variables W X Y Z present, in that order";
constexpr const char* MSG_VARIABLES_MISSING =
    "the variables are missing: end the minterms with '/' and the variables, as in m(1,2)/XY";
// The output's name goes between prefix and suffix.
constexpr const char* MSG_SPARSE_PREFIX = "most rows of ";
constexpr const char* MSG_SPARSE_SUFFIX =
    " are don't-cares (left out or '-'): give every row, or --allow-sparse to grade on so few";
// Follows the name of an output or a variable.
constexpr const char* MSG_TWICE = " is given twice";
// From here on the texts belong to the table form, where at_field puts the line and field in
// front.
constexpr const char* MSG_NO_HEADER = "expected a header of variables and outputs (X,Y,OUT1)";
constexpr const char* MSG_BAD_HEADER_FIELD = "expected W, X, Y, Z or an output such as OUT1";
constexpr const char* MSG_VARIABLES_FIRST = "the variables come before the outputs";
constexpr const char* MSG_FIELD_COUNT = "expected as many fields as the header has";
constexpr const char* MSG_VARIABLE_CELL = "expected 0 or 1";
constexpr const char* MSG_OUTPUT_CELL = "expected 0, 1 or -";
constexpr const char* MSG_ROW_TWICE = "this row was given before";
// Highest output number the editor gives.
constexpr int MAX_OUTPUT_NUMBER = 999;
// Two bytes in UTF-8, which is why the parsers compare and skip 2 for it.
constexpr const char* SIGMA = "\xCE\xA3";  // Σ

std::string output_label(int number) {
    return kind_name(ElementKind::out) + std::to_string(number);
}

// Characters (UTF-8 code points) of text before byte, plus one.
std::size_t column_at(const std::string& text, std::size_t byte) {
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx and are not counted, so in "Σm(1)" the m, at
        // byte 2, is in column 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

std::string at_column(const std::string& text, std::size_t byte, const std::string& what) {
    return "column " + std::to_string(column_at(text, byte)) + ": " + what;
}

// Keeps the outputs sorted by number, which the binary search relies on. A number already there
// gives false and leaves its first function in place.
bool insert_output(GradeTarget& target, int number, const BooleanFunction& f) {
    const auto at = std::lower_bound(target.outputs.begin(), target.outputs.end(), number,
                                     [](const TargetOutput& o, int n) { return o.number < n; });
    if (at != target.outputs.end() && at->number == number) return false;
    target.outputs.insert(at, TargetOutput{number, f});
    return true;
}

// "OUT" (any case) and a number 1 to 999 from text[pos]; pos moves past it.
bool read_output_name(const std::string& text, std::size_t& pos, int& number) {
    static const std::string prefix = "OUT";
    // Makes the indexing in the loop below stay inside the text.
    if (text.size() < pos + prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        if (std::toupper(static_cast<unsigned char>(text[pos + k])) != prefix[k]) return false;
    }
    std::size_t p = pos + prefix.size();
    number = 0;
    const std::size_t digits_from = p;
    // Reading up to four digits, one more than the highest number has, makes OUT1000 fail as 1000
    // instead of passing as OUT100 with a 0 left over. The limit also keeps the sum from
    // overflowing.
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])) && p - digits_from < 4) {
        number = number * 10 + (text[p] - '0');
        ++p;
    }
    if (p == digits_from || number < 1 || number > MAX_OUTPUT_NUMBER) return false;
    pos = p;
    return true;
}

void skip_spaces(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Reads "(1,2,3)" from text[pos]; numbers and their byte offsets.
bool read_row_list(const std::string& text, std::size_t& pos, std::vector<int>& rows, std::vector<std::size_t>& at,
                   std::string& message) {
    // The caller has already matched the parenthesis, so it is skipped without a test.
    ++pos;  // '('
    skip_spaces(text, pos);
    // An empty list "()" is accepted here, before the loop, which insists on a number after each
    // comma: "(1,)" fails.
    if (pos < text.size() && text[pos] == ')') {
        ++pos;
        return true;
    }
    for (;;) {
        skip_spaces(text, pos);
        const std::size_t from = pos;
        int value = 0;
        // Three digits at most keep the value small; a fourth digit is then reported as a missing
        // ',' or ')'. Whether the row exists is left to the caller, since the variables come later
        // in the text.
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - from < 3) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos == from) {
            message = at_column(text, pos, MSG_EXPECTED_ROW);
            return false;
        }
        rows.push_back(value);
        // The offsets run parallel to the rows, so that a number refused later can still be
        // pointed at.
        at.push_back(from);
        skip_spaces(text, pos);
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            continue;
        }
        if (pos < text.size() && text[pos] == ')') {
            ++pos;
            return true;
        }
        message = at_column(text, pos, MSG_EXPECTED_LIST_END);
        return false;
    }
}

// "m(1,2,3,6)+d(4,5)/XYZ" (Σ before the m allowed) from text[pos] to the end.
bool parse_minterm_form(const std::string& text, std::size_t pos, BooleanFunction& f, std::string& message) {
    skip_spaces(text, pos);
    // compare accepts a pos equal to the text's size and then finds no match, so a text that ends
    // here needs no check of its own.
    if (text.compare(pos, 2, SIGMA) == 0) pos += 2;
    if (text.compare(pos, 2, "m(") != 0) {
        message = at_column(text, pos, MSG_EXPECTED_M);
        return false;
    }
    // Steps over the m only; read_row_list expects pos on the parenthesis.
    ++pos;
    std::vector<int> minterms, dont_cares;
    std::vector<std::size_t> minterms_at, dont_cares_at;
    if (!read_row_list(text, pos, minterms, minterms_at, message)) return false;
    skip_spaces(text, pos);
    if (pos < text.size() && text[pos] == '+') {
        ++pos;
        skip_spaces(text, pos);
        if (text.compare(pos, 2, "d(") != 0) {
            message = at_column(text, pos, MSG_EXPECTED_DONT_CARES);
            return false;
        }
        ++pos;
        if (!read_row_list(text, pos, dont_cares, dont_cares_at, message)) return false;
        skip_spaces(text, pos);
        // Once don't-cares are given, nothing but the variables may follow.
        if (pos >= text.size() || text[pos] != '/') {
            message = at_column(text, pos, MSG_EXPECTED_SLASH);
            return false;
        }
    } else if (pos >= text.size() || text[pos] != '/') {
        message = at_column(text, pos, MSG_EXPECTED_D);
        return false;
    }
    ++pos;
    skip_spaces(text, pos);
    // The variables gather as bits, so XYZ gives 4+2+1 = 7. The loop stops at a space, and only
    // spaces may come after it.
    uint8_t vars = 0;
    while (pos < text.size() && text[pos] != ' ') {
        const uint8_t bit = variable_bit(text[pos]);
        // Each letter once, in the order W X Y Z: a higher bit may not follow.
        if (bit == 0 || (vars & ((bit << 1) - 1)) != 0) {
            // With X (4) already read, W (8) tests against the mask 15 and is refused, while Y (2)
            // tests against 3 and passes.
            message = at_column(text, pos, MSG_EXPECTED_VARIABLES);
            return false;
        }
        vars = static_cast<uint8_t>(vars | bit);
        ++pos;
    }
    skip_spaces(text, pos);
    if (pos < text.size()) {
        message = at_column(text, pos, MSG_EXPECTED_VARIABLES);
        return false;
    }
    // The rows can be checked only now, because the number of variables sets how many there are.
    std::string problem;
    if (function_from_rows(vars, minterms, dont_cares, f, problem)) return true;
    // Name the column of the first number that makes it fail.
    const int rows = 1 << std::popcount(static_cast<unsigned>(vars));
    // The text's size stands for "not found yet", as each recorded offset lies on a digit inside
    // the text. With XYZ there are 8 rows, so in m(1,9)+d(1)/XYZ the 9 is named, before the
    // repeated 1. If no number is to blame, the column is the one after the end.
    std::size_t at = text.size();
    for (std::size_t k = 0; k < minterms.size() && at == text.size(); ++k) {
        if (minterms[k] >= rows) at = minterms_at[k];
    }
    for (std::size_t k = 0; k < dont_cares.size() && at == text.size(); ++k) {
        const bool also_minterm = std::find(minterms.begin(), minterms.end(), dont_cares[k]) != minterms.end();
        if (dont_cares[k] >= rows || also_minterm) at = dont_cares_at[k];
    }
    message = at_column(text, at, problem);
    return false;
}

// The fields of one CSV line, spaces and a final CR trimmed.
std::vector<std::string> split_fields(std::string line, char separator) {
    // getline on '\n' leaves the CR of a CRLF line end, which would otherwise cling to the last
    // field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, separator)) {
        const auto first = field.find_first_not_of(" \t");
        const auto last = field.find_last_not_of(" \t");
        fields.push_back(first == std::string::npos ? std::string() : field.substr(first, last - first + 1));
    }
    // getline gives no field after a final separator, so "1,0," would count two fields instead of
    // three without this.
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

// Both line and field are counted from 1; callers add the 1 to their field index.
std::string at_field(std::size_t line, std::size_t field, const std::string& what) {
    return "line " + std::to_string(line) + ", field " + std::to_string(field) + ": " + what;
}

// True for an empty line too, so blank lines are skipped wherever they stand in the table.
bool all_spaces(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

bool target_from_circuit(const CIRCUIT_DATA& record, GradeTarget& target, std::string& message) {
    std::vector<CircuitOutput> outputs;
    if (!circuit_outputs(record, outputs, message)) return false;
    if (outputs.empty()) {
        message = MSG_NO_OUTPUTS;
        return false;
    }
    // Whatever target held before is dropped; add_expectation, by contrast, adds to it.
    target = GradeTarget{};
    for (const CircuitOutput& o : outputs) {
        // An output without a wire fails the whole target, and the message names it.
        if (!o.wired) {
            message = std::string(tr_text(MSG_PROBLEM_AT)) + output_label(o.number);
            return false;
        }
        // Of two outputs of one number the first counts.
        insert_output(target, o.number, o.function);
    }
    return true;
}

// Reads one "OUT1=..." text, whose right side is either a minterm list with its variables or an
// expression. The target changes only at the last step, so a text that fails leaves the earlier
// expectations intact.
bool add_expectation(const std::string& text, GradeTarget& target, std::string& message) {
    std::size_t pos = 0;
    skip_spaces(text, pos);
    int number = 0;
    if (!read_output_name(text, pos, number)) {
        message = at_column(text, pos, MSG_EXPECTED_OUTPUT);
        return false;
    }
    skip_spaces(text, pos);
    if (pos >= text.size() || text[pos] != '=') {
        message = at_column(text, pos, MSG_EXPECTED_EQUALS);
        return false;
    }
    ++pos;
    BooleanFunction f;
    // form looks ahead past spaces and Σ to choose the parser; pos stays just after the '=' for
    // whichever parser runs.
    std::size_t form = pos;
    skip_spaces(text, form);
    if (text.compare(form, 2, SIGMA) == 0) form += 2;
    const bool minterm_form = text.compare(form, 2, "m(") == 0;
    // Caught here so that a list without variables gets advice on how to end it, and not an error
    // from the expression parser.
    if (minterm_form && text.find('/', pos) == std::string::npos) {
        message = at_column(text, text.size(), MSG_VARIABLES_MISSING);
        return false;
    }
    // A '/' alone also selects the minterm form, so "OUT1=X/Y" is told that 'm(' was expected.
    if (minterm_form || text.find('/', pos) != std::string::npos) {
        if (!parse_minterm_form(text, pos, f, message)) return false;
    } else {
        const std::string expression = text.substr(pos);
        const ParsedExpression parsed = parse_expression(expression);
        if (!parsed.ok) {
            // The parser counts columns in the expression; here they count in
            // the whole text.
            std::string what = parse_error_message(parsed, MessageLanguage::English);
            const auto colon = what.find(": ");
            // The parser's own "column N: " is cut off, as a corrected one goes in front.
            if (what.rfind("column ", 0) == 0 && colon != std::string::npos) what = what.substr(colon + 2);
            // Both columns count from 1, hence the minus 1: in "OUT1=X+" the expression starts at
            // column 6, so its column 3 is column 8 of the text.
            message = "column " + std::to_string(column_at(text, pos) + parsed.column - 1) + ": " + what;
            return false;
        }
        f = parsed.function;
    }
    if (!insert_output(target, number, f)) {
        message = output_label(number) + MSG_TWICE;
        return false;
    }
    return true;
}

// True only above half: of 8 rows, 5 don't-cares give 10 > 8, but 4 give 8 > 8, which is false.
// The mask keeps bits outside the function's rows from counting.
bool mostly_dont_cares(const BooleanFunction& f) {
    return 2 * std::popcount(static_cast<unsigned>(f.dont_care & f.all_rows())) >
           std::popcount(static_cast<unsigned>(f.all_rows()));
}

// Reads the header, then the rows in whatever order they come, and last fills in the rows left
// out. Errors in the header or the rows return before target is touched.
bool target_from_table_text(const std::string& text, bool allow_sparse, GradeTarget& target, std::string& message) {
    // A spreadsheet's UTF-8 mark before the header is no part of it.
    const std::string bom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    char separator = ',';
    std::string line;
    std::size_t line_number = 0;
    std::vector<std::string> header;
    while (header.empty() && std::getline(in, line)) {
        // Blank lines count too, so that messages give the line as an editor shows it.
        ++line_number;
        if (all_spaces(line)) continue;
        // A Greek-locale spreadsheet separates with ';'.
        if (line.find(';') != std::string::npos && line.find(',') == std::string::npos) separator = ';';
        // The separator found on the header line holds for the rest of the table.
        header = split_fields(line, separator);
    }
    if (header.empty()) {
        message = MSG_NO_HEADER;
        return false;
    }
    // Variables first, then outputs.
    std::vector<uint8_t> var_bits;
    // Column order is kept here, so out_numbers[o] belongs to the field var_bits.size() + o of
    // each row.
    std::vector<int> out_numbers;
    uint8_t vars = 0;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string& name = header[k];
        // Only a one-letter field can be a variable; longer ones go on to the output name test.
        const uint8_t bit = name.size() == 1 ? variable_bit(name[0]) : 0;
        std::size_t pos = 0;
        int number = 0;
        if (bit != 0) {
            if (!out_numbers.empty()) {
                message = at_field(line_number, k + 1, MSG_VARIABLES_FIRST);
                return false;
            }
            if (vars & bit) {
                message = at_field(line_number, k + 1, name + MSG_TWICE);
                return false;
            }
            vars = static_cast<uint8_t>(vars | bit);
            var_bits.push_back(bit);
        } else if (read_output_name(name, pos, number) && pos == name.size()) {
            if (std::find(out_numbers.begin(), out_numbers.end(), number) != out_numbers.end()) {
                message = at_field(line_number, k + 1, output_label(number) + MSG_TWICE);
                return false;
            }
            // The header's numbers are unique from here on, which lets the final insert_output
            // calls ignore their result.
            out_numbers.push_back(number);
        } else {
            message = at_field(line_number, k + 1, MSG_BAD_HEADER_FIELD);
            return false;
        }
    }
    if (out_numbers.empty()) {
        // Points at the field after the last one, where an output is missing.
        message = at_field(line_number, header.size() + 1, MSG_NO_HEADER);
        return false;
    }

    // One function per output column, all over the same variables; a row's bit is set in on, in
    // dont_care or, for a 0, in neither.
    std::vector<BooleanFunction> functions(out_numbers.size());
    for (BooleanFunction& f : functions) f.vars = vars;
    // One bit per row already read: four variables make 16 rows, which just fill it.
    uint16_t given = 0;
    while (std::getline(in, line)) {
        ++line_number;
        if (all_spaces(line)) continue;
        const std::vector<std::string> fields = split_fields(line, separator);
        if (fields.size() != header.size()) {
            // Names the first field that is missing or too many: under a header of 3, a line of 2
            // gives field 3 and a line of 5 gives field 4.
            message = at_field(line_number, std::min(fields.size(), header.size()) + 1, MSG_FIELD_COUNT);
            return false;
        }
        // Built from each column's own bit, so the header may list the variables in another order,
        // such as Z,X, and still reach the right row.
        uint8_t assignment = 0;
        for (std::size_t k = 0; k < var_bits.size(); ++k) {
            if (fields[k] != "0" && fields[k] != "1") {
                message = at_field(line_number, k + 1, MSG_VARIABLE_CELL);
                return false;
            }
            if (fields[k] == "1") assignment = static_cast<uint8_t>(assignment | var_bits[k]);
        }
        const int row = assignment_row(vars, assignment);
        // Refused even when the second line repeats the same values.
        if ((given >> row) & 1) {
            message = at_field(line_number, 1, MSG_ROW_TWICE);
            return false;
        }
        given = static_cast<uint16_t>(given | (1u << row));
        for (std::size_t o = 0; o < out_numbers.size(); ++o) {
            const std::string& cell = fields[var_bits.size() + o];
            const auto bit = static_cast<uint16_t>(1u << row);
            if (cell == "1") {
                functions[o].on = static_cast<uint16_t>(functions[o].on | bit);
            } else if (cell == "-") {
                functions[o].dont_care = static_cast<uint16_t>(functions[o].dont_care | bit);
            } else if (cell != "0") {
                message = at_field(line_number, var_bits.size() + o + 1, MSG_OUTPUT_CELL);
                return false;
            }
        }
    }
    // Replaced only now that the whole table has been read.
    target = GradeTarget{};
    for (std::size_t o = 0; o < out_numbers.size(); ++o) {
        // With 8 rows and only 0 to 5 given, rows 6 and 7 are added to the don't-cares marked '-'.
        // This has to come before the sparse test, which counts both sorts.
        BooleanFunction& f = functions[o];
        // Rows the table leaves out are don't-cares.
        f.dont_care = static_cast<uint16_t>(f.dont_care | (f.all_rows() & ~given));
        if (!allow_sparse && mostly_dont_cares(f)) {
            message = MSG_SPARSE_PREFIX + output_label(out_numbers[o]) + MSG_SPARSE_SUFFIX;
            // Earlier outputs may already be in, so the target is emptied again and no partial one
            // is left behind.
            target = GradeTarget{};
            return false;
        }
        insert_output(target, out_numbers[o], f);
    }
    return true;
}

}  // namespace logikon
