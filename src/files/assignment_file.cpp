/*
 * Reads and writes assignments as UTF-8 text of "key = value" lines below a line with the magic
 * word and version. Reading runs from the size-limited file read to parse_assignment, which fills
 * a local Assignment line by line, checks it as a whole, sorts it and only then hands it over, so
 * a failed read leaves the caller's object alone. Writing builds the whole text first and passes
 * it to an atomic write. Two lists run in parallel throughout: the outputs with their target text,
 * and the parsed targets used for grading; the same index must mean the same output in both.
 */
#include "files/assignment_file.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "files/file_access.h"
#include "files/kyk_file.h"

namespace logikon {

namespace {

constexpr const char* KEY_TITLE = "title";
constexpr const char* KEY_TEXT = "text";
constexpr const char* KEY_GATES = "gates";
constexpr const char* KEY_MINIMAL = "minimal";
constexpr const char* KEY_CHECK = "check";
constexpr const char* KEY_EXAM = "exam";
constexpr const char* KEY_START = "start";
constexpr const char* SUFFIX_POINTS = ".points";
constexpr const char* TABLE_PREFIX = "table ";
constexpr const char* FILE_COMMENT =
    "# LOGIKON assignment: a task, its targets and its rules (see logikon-cli(1)).\n"
    "# Not a secret: whoever opens this file reads the targets.\n";
constexpr const char* MSG_NOT_ASSIGNMENT = "not a LOGIKON assignment (its first line is not LOGIKON-ASSIGNMENT 1)";
constexpr const char* MSG_NEWER = "made for a newer LOGIKON: format version ";
constexpr const char* MSG_NOT_UTF8 = "the file is not UTF-8 text";
constexpr const char* MSG_TOO_LARGE = "the file is larger than 1 MiB";
constexpr const char* BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Strips the carriage return as well, so files with Windows line ends parse like the others. Text
// of blanks alone gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Keeps a value on one line, which the line-based format needs. The backslash is doubled so that a
// typed backslash followed by n is not read back as a line break; carriage returns are dropped.
std::string escaped(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string unescaped(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\')) {
            out += value[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string base64_encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read out as four groups of six. The single byte 0x4D gives
        // 0x4D0000, whose groups start 19 and 16, so the text is "TQ==".
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += BASE64[(v >> 18) & 63];
        out += BASE64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? BASE64[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? BASE64[v & 63] : '=';
    }
    return out;
}

// Collects six bits per character and puts out a byte whenever eight are there. For "TQ==" the
// values 19 and 16 make 1232 in twelve bits; shifted right by four that is 77, or 0x4D. Empty text
// is accepted and gives no bytes.
bool base64_decode(const std::string& text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    uint32_t v = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        const char* at = std::strchr(BASE64, c);
        // strchr also finds the terminating zero, so a zero byte in the text must be refused
        // separately. Once padding has begun, another letter is an error.
        if (c == '\0' || at == nullptr || padding > 0) return false;
        // Old bits fall off the top of the unsigned value; harmless, since at most the low 14 bits
        // are needed.
        v = (v << 6) | static_cast<uint32_t>(at - BASE64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>((v >> bits) & 0xFF));
        }
    }
    return padding <= 2 && (text.size() % 4) == 0;
}

bool valid_utf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte fixes the length, and 0 marks a byte that cannot lead: a continuation
        // byte, C0, C1 or anything above F4.
        std::size_t n = c < 0x80                   ? 1
                        : (c >= 0xC2 && c <= 0xDF) ? 2
                        : (c >= 0xE0 && c <= 0xEF) ? 3
                        : (c >= 0xF0 && c <= 0xF4) ? 4
                                                   : 0;
        // A sequence cut short by the end of the text is refused here, before the loop below reads
        // its continuation bytes.
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// "OUT12" (any case) into 12; 0 when it is no output name.
int output_number(const std::string& key) {
    // Three letters and one to three digits. The upper bound also keeps stoi within range, and
    // leading zeros are allowed: "out07" is 7, while "OUT0" gives 0 and so is no output name.
    if (key.size() < 4 || key.size() > 6) return 0;
    std::string prefix = key.substr(0, 3);
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (prefix != "OUT") return 0;
    const std::string digits = key.substr(3);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int n = std::stoi(digits);
    return n >= 1 && n <= 999 ? n : 0;
}

// "table XYZ 0110-01-" into f.
bool parse_table_target(const std::string& value, BooleanFunction& f, std::string& message) {
    // The caller has already matched the prefix, so cutting off its length is within the string.
    std::istringstream in(value.substr(std::strlen(TABLE_PREFIX)));
    std::string letters, cells;
    in >> letters >> cells;
    uint8_t vars = 0;
    for (char c : letters) {
        const uint8_t bit = variable_bit(c);
        // The mask covers this letter's bit and those below it. A letter is refused if one of them
        // is already taken, which catches both a repeated letter and one out of order.
        if (bit == 0 || (vars & ((bit << 1) - 1)) != 0) {
            message = "expected the variables W X Y Z present, in that order, after 'table'";
            return false;
        }
        vars = static_cast<uint8_t>(vars | bit);
    }
    f = BooleanFunction{};
    f.vars = vars;
    // One row for each combination of the variables named: two letters need 4 cells, four need 16,
    // which just fills the 16-bit masks.
    const std::size_t rows = std::size_t{1} << letters.size();
    if (vars == 0 || cells.size() != rows) {
        message = "expected one of 0, 1 or - for each of the " + std::to_string(rows) + " rows";
        return false;
    }
    for (std::size_t r = 0; r < rows; ++r) {
        // Cell r, counted from the left, becomes bit r. For "XY 01-1" rows 1 and 3 are ones, mask
        // 10, and row 2 is a don't-care, mask 4.
        const auto bit = static_cast<uint16_t>(1u << r);
        if (cells[r] == '1') {
            f.on = static_cast<uint16_t>(f.on | bit);
        } else if (cells[r] == '-') {
            f.dont_care = static_cast<uint16_t>(f.dont_care | bit);
        } else if (cells[r] != '0') {
            message = "expected one of 0, 1 or - for each of the " + std::to_string(rows) + " rows";
            return false;
        }
    }
    return true;
}

}  // namespace

const char* check_level_name(CheckLevel level) {
    switch (level) {
        case CheckLevel::Verdict:
            return "verdict";
        case CheckLevel::Row:
            return "row";
        case CheckLevel::None:
            return "none";
    }
    // Reached only by a value outside the enumeration, which then reads as the verdict level.
    return "verdict";
}

// Compares with the names check_level_name writes, so the two directions cannot drift apart. An
// unknown name leaves level untouched.
bool check_level_from_name(const std::string& name, CheckLevel& level) {
    for (CheckLevel l : {CheckLevel::Verdict, CheckLevel::Row, CheckLevel::None}) {
        if (name == check_level_name(l)) {
            level = l;
            return true;
        }
    }
    return false;
}

// The inverse of parse_table_target: as many cells as the variables present call for, a negative
// value written as a dash. The result, prefix included, can stand as a target's value in the file.
std::string table_target_text(const BooleanFunction& f) {
    std::string cells;
    const int rows = 1 << std::popcount(static_cast<unsigned>(f.vars));
    for (int r = 0; r < rows; ++r) {
        const int v = f.value(r);
        cells += v < 0 ? '-' : v == 1 ? '1' : '0';
    }
    return TABLE_PREFIX + variable_letters(f.vars) + " " + cells;
}

bool parse_assignment(const std::string& text, Assignment& assignment, std::string& message) {
    // A quick test before the UTF-8 check, so that some other binary file is reported as not an
    // assignment, not as badly encoded text.
    if (text.find(ASSIGNMENT_MAGIC) == std::string::npos) {
        message = MSG_NOT_ASSIGNMENT;
        return false;
    }
    if (!valid_utf8(text)) {
        message = MSG_NOT_UTF8;
        return false;
    }
    Assignment a;
    std::istringstream in(text);
    std::string line;
    std::size_t number = 0;
    bool header = false;
    bool titled = false;
    std::vector<std::pair<int, int>> points;  // output, points
    std::vector<std::string> seen;
    // Returns false so that a caller can report and stop in one statement. It captures number by
    // reference and therefore names the line being read.
    auto fail = [&](const std::string& what) {
        message = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // A byte order mark is not blank to trimmed and would otherwise stick to the first word of
        // the file.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        const std::string bare = trimmed(line);
        if (bare.empty() || bare[0] == '#') continue;
        if (!header) {
            std::istringstream words(bare);
            std::string magic, version;
            words >> magic >> version;
            // The length limit of six digits keeps the stoi below from overflowing.
            if (magic != ASSIGNMENT_MAGIC || version.empty() ||
                version.find_first_not_of("0123456789") != std::string::npos || version.size() > 6) {
                message = MSG_NOT_ASSIGNMENT;
                return false;
            }
            if (std::stoi(version) != ASSIGNMENT_VERSION) {
                message = MSG_NEWER + version;
                return false;
            }
            header = true;
            continue;
        }
        // Splits at the first equals sign only, so expressions and base64 padding in the value
        // keep theirs.
        const auto eq = bare.find('=');
        if (eq == std::string::npos) return fail("expected 'key = value'");
        const std::string key = trimmed(bare.substr(0, eq));
        const std::string value = trimmed(bare.substr(eq + 1));
        // Output keys are compared by number, not by spelling: "out01" and "OUT1" both become
        // "OUT1", and "out01.points" becomes "OUT1.points", so the second spelling counts as a
        // repeat.
        std::string canonical_key = key;
        if (const int n = output_number(key.substr(0, key.find('.'))); n > 0) {
            canonical_key =
                "OUT" + std::to_string(n) + (key.find('.') == std::string::npos ? "" : key.substr(key.find('.')));
        }
        if (std::find(seen.begin(), seen.end(), canonical_key) != seen.end())
            return fail("'" + key + "' is given twice");
        seen.push_back(canonical_key);
        if (key == KEY_TITLE) {
            a.title = unescaped(value);
            titled = !a.title.empty();
        } else if (key == KEY_TEXT) {
            a.text = unescaped(value);
        } else if (key == KEY_GATES) {
            std::string bad;
            if (!parse_gate_limits(value, a.options, bad)) {
                return fail("unknown gate kind or limit '" + bad + "' (AND, OR, NOT, NAND, NOR, XOR, XNOR, as AND:3)");
            }
        } else if (key == KEY_MINIMAL) {
            a.options.minimal = minimal_rule_from_name(value);
            // None is also what an unknown name comes back as, so it is accepted only when the
            // file really says "none".
            if (a.options.minimal == MinimalRule::None && value != "none")
                return fail("expected none, sop, pos or either");
        } else if (key == KEY_CHECK) {
            if (!check_level_from_name(value, a.check)) return fail("expected verdict, row or none");
        } else if (key == KEY_EXAM) {
            if (value != "yes" && value != "no") return fail("expected yes or no");
            a.exam = value == "yes";
        } else if (key == KEY_START) {
            std::vector<uint8_t> bytes;
            std::string problem;
            if (!base64_decode(value, bytes)) return fail("the starting circuit is not base64");
            if (!decode_circuit(bytes, a.start, problem)) return fail("the starting circuit: " + problem);
            a.has_start = true;
        } else if (const int n = output_number(key); n > 0) {
            BooleanFunction f;
            // Both branches must add exactly one target, because the entry pushed to a.outputs
            // below has to land at the same index. The one point given here stands unless a points
            // line replaces it.
            if (value.compare(0, std::strlen(TABLE_PREFIX), TABLE_PREFIX) == 0) {
                std::string problem;
                if (!parse_table_target(value, f, problem)) return fail(problem);
                a.target.outputs.push_back({n, f, 1});
            } else {
                GradeTarget one;
                std::string problem;
                // The key is rebuilt from the number, so the expression parser sees "OUT1=" even
                // when the file says "out01". The result goes into a target of its own and its
                // single output is moved over.
                if (!add_expectation("OUT" + std::to_string(n) + "=" + value, one, problem)) {
                    return fail(key + ": " + problem);
                }
                a.target.outputs.push_back(one.outputs.front());
            }
            // The value is kept as written in the file, and assignment_text writes it out again
            // unchanged.
            a.outputs.push_back({n, value, 1});
        } else if (key.size() > std::strlen(SUFFIX_POINTS) &&
                   key.compare(key.size() - std::strlen(SUFFIX_POINTS), std::string::npos, SUFFIX_POINTS) == 0 &&
                   output_number(key.substr(0, key.size() - std::strlen(SUFFIX_POINTS))) > 0) {
            if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos) {
                return fail("expected a whole number of points, 0 to 9999");
            }
            // Set aside until the whole file is read, since a points line may stand above the
            // target it belongs to.
            points.emplace_back(output_number(key.substr(0, key.size() - std::strlen(SUFFIX_POINTS))),
                                std::stoi(value));
        } else {
            return fail("unknown key '" + key + "'");
        }
    }
    if (!header) {
        message = MSG_NOT_ASSIGNMENT;
        return false;
    }
    if (!titled) {
        message = "the assignment has no title";
        return false;
    }
    if (a.outputs.empty()) {
        message = "the assignment has no target (OUT1 = ...)";
        return false;
    }
    // Points for an output without a target are an error, not ignored, so a mistyped number does
    // not go unnoticed. These messages carry no line number, as the loop over the lines is over.
    for (const auto& [output, value] : points) {
        bool found = false;
        for (std::size_t k = 0; k < a.outputs.size(); ++k) {
            if (a.outputs[k].number != output) continue;
            a.outputs[k].points = value;
            a.target.outputs[k].points = value;
            found = true;
        }
        if (!found) {
            message = "OUT" + std::to_string(output) + ".points: OUT" + std::to_string(output) + " has no target";
            return false;
        }
    }
    // By ascending number, as grading wants them.
    std::vector<std::size_t> order(a.outputs.size());
    // Sorts indices, not the entries, so that one order can be applied to both parallel lists.
    // Targets given as OUT3, OUT1 give the order 1, 0. Numbers are unique by now, since repeats
    // were refused above.
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t x, std::size_t y) { return a.outputs[x].number < a.outputs[y].number; });
    Assignment sorted = a;
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted.outputs[k] = a.outputs[order[k]];
        sorted.target.outputs[k] = a.target.outputs[order[k]];
    }
    // The caller's object is written here for the first time, after the last check that can fail.
    assignment = std::move(sorted);
    return true;
}

// Writes a form that parse_assignment reads. What equals the default is partly left out: an empty
// text, one point for an output, gate kinds without limits and a missing starting circuit get no
// line.
std::string assignment_text(const Assignment& a) {
    std::string out = FILE_COMMENT;
    out += std::string(ASSIGNMENT_MAGIC) + " " + std::to_string(ASSIGNMENT_VERSION) + "\n";
    out += std::string(KEY_TITLE) + " = " + escaped(a.title) + "\n";
    if (!a.text.empty()) out += std::string(KEY_TEXT) + " = " + escaped(a.text) + "\n";
    for (const AssignmentOutput& o : a.outputs) {
        out += "OUT" + std::to_string(o.number) + " = " + o.target + "\n";
        if (o.points != 1)
            out += "OUT" + std::to_string(o.number) + SUFFIX_POINTS + " = " + std::to_string(o.points) + "\n";
    }
    if (a.options.kinds_limited) out += std::string(KEY_GATES) + " = " + gate_limits_text(a.options) + "\n";
    out += std::string(KEY_MINIMAL) + " = " + minimal_rule_name(a.options.minimal) + "\n";
    out += std::string(KEY_CHECK) + " = " + check_level_name(a.check) + "\n";
    out += std::string(KEY_EXAM) + " = " + (a.exam ? "yes" : "no") + "\n";
    if (a.has_start) out += std::string(KEY_START) + " = " + base64_encode(encode_circuit(a.start)) + "\n";
    return out;
}

bool read_assignment_file(const std::string& path, Assignment& assignment, std::string& message) {
    std::vector<uint8_t> bytes;
    // Asks for one byte more than is allowed, so that a file over the limit can be told from one
    // that exactly reaches it.
    if (!read_regular_file(path, bytes, ASSIGNMENT_MAX_SIZE + 1)) {
        // errno must be looked at right after the failed read, before another library call can
        // overwrite it. The known cases get the program's own wording, the rest the system's.
        message = errno == ENOENT   ? REASON_MISSING
                  : errno == EISDIR ? REASON_FOLDER
                  : errno == ENXIO  ? REASON_NOT_REGULAR
                                    : std::strerror(errno);
        return false;
    }
    if (bytes.size() > ASSIGNMENT_MAX_SIZE) {
        message = MSG_TOO_LARGE;
        return false;
    }
    return parse_assignment(std::string(bytes.begin(), bytes.end()), assignment, message);
}

// The text is complete before the file is touched. On failure reason holds the system's message;
// on success it is left as it was.
bool write_assignment_file(const std::string& path, const Assignment& assignment, std::string& reason) {
    const std::string text = assignment_text(assignment);
    if (!write_file_atomically(path, text.data(), text.size())) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace logikon
