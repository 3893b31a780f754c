// logikon-cli simplify: the minimal sums of products and products of sums
// of a circuit's outputs, of a list of minterms or of an expression, with
// the worked steps on request; plain text or JSON.
#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/circuit_function.h"
#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/stderr_sink.h"
#include "files/kyk_file.h"
#include "logic/expression_parser.h"
#include "logic/latex_text.h"
#include "logic/minimise.h"

namespace logikon {

namespace {

constexpr const char* SIMPLIFY_USAGE =
    "usage: logikon-cli simplify [--steps] [--json | --latex] FILE.KYK\n"
    "       logikon-cli simplify [--steps] [--json | --latex] --vars VARS --minterms LIST [--dontcares LIST]\n"
    "       logikon-cli simplify [--steps] [--json | --latex] --expr EXPRESSION [--vars VARS]\n";
constexpr const char* SIMPLIFY_PREFIX = "logikon-cli simplify: ";
// The name of the function given by --minterms or --expr.
constexpr const char* FUNCTION_NAME = "F";
// Shared by the plain text and the LaTeX comment, so both state the cost rule in the same words.
constexpr const char* COST_LINE = "cost rule: ";
constexpr const char* NO_VARIABLES = "no variables";
// The labels of an output's block and the word for an empty list.
constexpr const char* LABEL_MINTERMS = "minterms";
constexpr const char* LABEL_MAXTERMS = "maxterms";
constexpr const char* LABEL_SOP = "SOP";
constexpr const char* LABEL_POS = "POS";
constexpr const char* LABEL_PRIMES = "primes";
constexpr const char* LABEL_ESSENTIAL = "essential";
constexpr const char* NONE = "none";
// Usage errors beyond the option reader's own.
constexpr const char* MSG_ONE_SOURCE = "give one of FILE.KYK, --minterms and --expr";
constexpr const char* MSG_DONTCARES_WITH_MINTERMS = "--dontcares goes with --minterms";
constexpr const char* MSG_LATEX_ALONE = "--latex goes without --json and --steps";
constexpr const char* MSG_VARS_WITH_SOURCE = "--vars goes with --minterms or --expr";
constexpr const char* MSG_MINTERMS_NEED_VARS = "--minterms needs --vars";
constexpr const char* SIMPLIFY_COMMAND = "simplify";
// Width of the labels ("minterms  ") and the least width of a cover's text.
constexpr std::size_t LABEL_WIDTH = 10;
constexpr std::size_t COVER_WIDTH = 24;
constexpr const char* INDENT = "  ";

// The values are optional so that an option given an empty text differs from one not given;
// read_options also uses this to detect a repeated option.
struct SimplifyOptions {
    bool steps = false;
    bool json = false;
    bool latex = false;
    std::optional<std::string> vars;
    std::optional<std::string> minterms;
    std::optional<std::string> dont_cares;
    std::optional<std::string> expression;
    std::vector<std::string> files;
};

// Returns the exit status, so a caller can print and leave in one statement. An empty message
// prints the usage text alone.
int simplify_usage_error(std::ostream& err, const std::string& message) {
    if (!message.empty()) err << SIMPLIFY_PREFIX << message << '\n';
    err << SIMPLIFY_USAGE;
    return 2;
}

// The text as it may go to a terminal: a byte that is not part of a whole
// UTF-8 sequence is written as \xNN.
std::string printable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length of the sequence: 0xCE, which begins Σ, shifted
        // right by 5 is 6, so two bytes. A continuation byte in this place gets 0 and is escaped.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        // The sequence must end inside the text before its later bytes are read below. Leads 0xC0
        // and 0xC1 are refused because they could only encode ASCII in two bytes.
        bool whole = length > 0 && i + length <= text.size() && !(lead >= 0xC0 && lead < 0xC2);
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        // Control characters and DEL are valid UTF-8 but are escaped too, so a newline becomes
        // \x0A; a tab passes as it is.
        if (whole && (lead >= 0x20 || lead == '\t') && lead != 0x7F) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        static constexpr char HEX[] = "0123456789ABCDEF";
        out += "\\x";
        out += HEX[lead >> 4];
        out += HEX[lead & 0xF];
        // Moves on by a single byte, so the rest of a broken sequence is judged afresh: a text
        // ending in E2 82 comes out as \xE2\x82.
        ++i;
    }
    return out;
}

// Reads the options; "--opt VALUE" and "--opt=VALUE" both work, "--" ends the options.
bool read_options(const std::vector<std::string>& args, SimplifyOptions& o, std::string& message) {
    // Pairs a name with the field it fills, so that the four options with a value share one loop
    // and its checks.
    struct Valued {
        const char* name;
        std::optional<std::string>* target;
    };
    const Valued valued[] = {
        {"--vars", &o.vars}, {"--minterms", &o.minterms}, {"--dontcares", &o.dont_cares}, {"--expr", &o.expression}};
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" is no file here either, as in every command: after "--" it is.
        if (options_ended || arg.empty() || arg[0] != '-') {
            o.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        if (arg == "--steps") {
            o.steps = true;
            continue;
        }
        if (arg == "--json") {
            o.json = true;
            continue;
        }
        if (arg == "--latex") {
            o.latex = true;
            continue;
        }
        // Stays false when no table entry matches. The flags above are compared whole, so
        // "--json=1" gets this far and is refused as unknown.
        bool known = false;
        for (const Valued& v : valued) {
            const std::string name = v.name;
            std::optional<std::string> value;
            if (arg == name) {
                if (i + 1 >= args.size()) {
                    message = "option '" + name + "' needs a value";
                    return false;
                }
                // Advances the outer loop's index too, so the value is not read again as an
                // argument. It is taken even when it begins with '-'.
                value = args[++i];
            } else if (arg.rfind(name + "=", 0) == 0) {
                // The prefix test included the '=', so "--varsX" does not match "--vars". Later
                // '=' characters remain part of the value.
                value = arg.substr(name.size() + 1);
            } else {
                continue;
            }
            // A second value is an error, where a repeated flag such as --steps is harmless.
            if (v.target->has_value()) {
                message = "option '" + name + "' given twice";
                return false;
            }
            *v.target = std::move(value);
            known = true;
            break;
        }
        if (!known) {
            message = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

// The common form of the three sources: the printers work from a list of these and do not know
// where a function came from.
struct NamedFunction {
    std::string name;
    BooleanFunction function;
};

// ---------------------------------------------------------------- plain text

std::string padded(std::string text, std::size_t width) {
    // Widths count characters, and Σ and Π take two bytes each.
    std::size_t length = 0;
    // Counts the bytes that do not have the form 10xxxxxx, which is one for a character: "Σm" is
    // three bytes and counts as 2.
    for (unsigned char c : text) length += (c & 0xC0) != 0x80;
    // Text that is already wide enough is returned whole, never cut, so a caller that needs a gap
    // after it must ask for a greater width.
    if (length < width) text.append(width - length, ' ');
    return text;
}

// Zero takes the plural: "0 literals", "1 literal", "2 literals".
std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += separator;
        text += items[i];
    }
    return text;
}

std::string row_numbers(const std::vector<int>& rows) {
    std::vector<std::string> items;
    for (int r : rows) items.push_back(std::to_string(r));
    return joined(items, ",");
}

// Bit r of the mask stands for row r, and 16 rows are enough for the four variables W, X, Y and Z.
// The mask 0x46 gives 1, 2, 6, in ascending order; an empty mask gives an empty list.
std::vector<int> rows_in(uint16_t mask) {
    std::vector<int> rows;
    for (int r = 0; r < 16; ++r) {
        if ((mask >> r) & 1) rows.push_back(r);
    }
    return rows;
}

// Primes are indexed from 0 in the data and numbered from 1 in the text, so index 0 prints as P1.
// The JSON output keeps the index.
std::string prime_label(int i) {
    std::string label = "P";
    label += std::to_string(i + 1);
    return label;
}

// The covers of a form share one cost, so the counts are built once and repeated on the lines. The
// label stands on the first line and is blank on the rest, which keeps the columns in place.
void print_cover_lines(std::ostream& out, const char* label, const MinimalForm& form, bool sop, std::size_t width) {
    const std::string stats = counted(form.terms, sop ? "term" : "sum", sop ? "terms" : "sums") + ", " +
                              counted(form.literals, "literal", "literals");
    const std::size_t total = form.texts.size();
    for (std::size_t k = 0; k < total; ++k) {
        out << INDENT << padded(k == 0 ? label : "", LABEL_WIDTH) << padded(form.texts[k], width) << stats << ", "
            << (k + 1) << " of " << total << '\n';
    }
}

// Reads form.steps, so the form must come from minimise called with steps on. The flag sop changes
// the wording alone; which rows were worked on is already settled in the form.
void print_steps(std::ostream& out, const MinimalForm& form, const BooleanFunction& f, bool sop) {
    const QmSteps& s = form.steps;
    const int n = f.var_count();
    const std::vector<std::string> names = variable_names(f.vars);
    const std::string pad = "    ";
    out << INDENT << "steps, " << (sop ? LABEL_SOP : LABEL_POS) << " (" << (sop ? "minterms" : "maxterms")
        << " and don't-cares; d marks a don't-care, * a merged term)\n";
    for (std::size_t k = 0; k < s.columns.size(); ++k) {
        const QmColumn& column = s.columns[k];
        out << pad << "column " << k << '\n';
        for (const QmTerm& t : column.terms) {
            // One line holds the number of ones, the pattern, the rows covered and the marks. The
            // pattern has one place for a variable, hence a width of n plus a gap of two.
            out << pad << INDENT << t.ones << "  "
                << padded(implicant_pattern(t.term, n), static_cast<std::size_t>(n) + 2)
                << padded(row_numbers(rows_in(t.rows)) + (t.only_dont_cares ? " d" : ""), 16) << (t.ticked ? "*" : "")
                << '\n';
        }
        // first and second index the terms of this column, but result indexes those of the next,
        // so a column with merges must have one after it. dash indexes the variable that
        // disappears: over XYZ, rows 2 (010) and 6 (110) differ in X, so the line says that X
        // drops.
        for (const QmMerge& m : column.merges) {
            const QmTerm& a = column.terms[static_cast<std::size_t>(m.first)];
            const QmTerm& b = column.terms[static_cast<std::size_t>(m.second)];
            const QmTerm& r = s.columns[k + 1].terms[static_cast<std::size_t>(m.result)];
            out << pad << INDENT << "(" << row_numbers(rows_in(a.rows)) << ") + (" << row_numbers(rows_in(b.rows))
                << ") -> " << implicant_pattern(r.term, n) << "  " << names[static_cast<std::size_t>(m.dash)]
                << " drops\n";
        }
    }
    out << pad << "primes\n";
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        const PrimeImplicant& p = form.primes[i];
        out << pad << INDENT << padded(prime_label(static_cast<int>(i)), 5) << padded(p.text, 14)
            << padded(p.pattern, static_cast<std::size_t>(n) + 2) << row_numbers(rows_in(p.rows)) << '\n';
    }
    out << pad << "chart\n";
    // The five spaces match the width given to the prime labels below, and a minterm takes three
    // characters like "x  " and ".  ", so 9 and 12 both line up with their marks.
    std::string heading = pad + INDENT + "     ";
    for (int m : s.chart_minterms) heading += padded(std::to_string(m), 3);
    out << heading << '\n';
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        std::string line = pad + INDENT + padded(prime_label(static_cast<int>(i)), 5);
        // Tests the prime's minterms mask and not its rows mask, which is printed separately in
        // the list of primes above.
        for (int m : s.chart_minterms) line += ((form.primes[i].minterms >> m) & 1) ? "x  " : ".  ";
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
    out << pad << "essential primes\n";
    if (s.essentials.empty()) out << pad << INDENT << NONE << '\n';
    for (const QmSteps::Essential& e : s.essentials) {
        out << pad << INDENT << prime_label(e.prime) << " " << form.primes[static_cast<std::size_t>(e.prime)].text
            << ": the only prime that covers " << e.minterm << '\n';
    }
    out << pad << "left to cover: " << (s.minterms_left.empty() ? "nothing" : row_numbers(s.minterms_left)) << '\n';
    // The heading is left out when the chart was not reduced, unlike the essential primes, where
    // an empty list is stated as "none".
    if (!s.reductions.empty()) out << pad << "reductions\n";
    for (const ChartReduction& r : s.reductions) {
        out << pad << INDENT;
        // The kind decides how removed and by are to be read. Both are primes for row dominance
        // and both are minterms for column dominance. A secondary essential has a prime in removed
        // and a minterm in by, and a prime that covers nothing does not use by.
        switch (r.kind) {
            case ChartReduction::Kind::PrimeCoversNothing:
                out << prime_label(r.removed) << " removed: it covers nothing left\n";
                break;
            case ChartReduction::Kind::RowDominance:
                out << prime_label(r.removed) << " removed: " << prime_label(r.by)
                    << " covers all it covers with fewer literals\n";
                break;
            case ChartReduction::Kind::ColumnDominance:
                out << r.removed << " removed: every prime that covers " << r.by << " covers it\n";
                break;
            case ChartReduction::Kind::SecondaryEssential:
                out << prime_label(r.removed) << " taken: the only prime left that covers " << r.by << '\n';
                break;
        }
    }
    // The Petrick data is read just for a cyclic chart; otherwise the steps end with the
    // reductions.
    if (s.cyclic) {
        const PetrickSteps& p = s.petrick;
        // Writes a product as its labels side by side: the indices 0 and 2 give "P1P3".
        auto product = [](const std::vector<int>& primes) {
            std::string text;
            for (int i : primes) text += prime_label(i);
            return text;
        };
        std::string sums;
        // A sum lists the primes of which one has to be chosen, and the sums are multiplied. With
        // {0,1} and {1,2} the text is "(P1+P2)(P2+P3)", which multiplies out to P2 + P1P3 once the
        // products containing P2 are absorbed.
        for (const std::vector<int>& sum : p.sums) {
            std::vector<std::string> labels;
            for (int i : sum) labels.push_back(prime_label(i));
            sums += "(" + joined(labels, "+") + ")";
        }
        std::vector<std::string> products;
        for (const std::vector<int>& q : p.products) products.push_back(product(q));
        std::vector<std::string> minimal;
        // The entries of minimal are positions in products, not prime numbers, so they need one
        // lookup more than the sums do.
        for (int k : p.minimal) minimal.push_back(product(p.products[static_cast<std::size_t>(k)]));
        out << pad << "Petrick's method on " << row_numbers(p.minterms) << '\n'
            << pad << INDENT << sums << '\n'
            << pad << INDENT << "= " << joined(products, " + ") << '\n'
            << pad << INDENT << "cheapest: " << joined(minimal, ", ") << '\n';
    }
}

// The lines with no spaces at their ends.
std::string trimmed_lines(const std::string& text) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a newline runs to the end of the text, and the loop then stops
        // because at passes the size.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // For a line of spaces alone the search returns npos, and npos + 1 wraps to 0, so the
        // whole line is erased as intended.
        line.erase(line.find_last_not_of(' ') + 1);
        result += line;
        // A newline is put back where there was one, so a text that does not end in a newline does
        // not gain one.
        if (end < text.size()) result += '\n';
        at = end + 1;
    }
    return result;
}

// Everything is collected in a string first, because padding leaves spaces at the ends of lines
// and they can be stripped once the lines are complete. Nothing reaches the real stream until the
// last function is done.
void print_text(std::ostream& to, const std::vector<NamedFunction>& functions, bool steps) {
    std::ostringstream out;
    out << COST_LINE << COST_RULE << '\n';
    for (const NamedFunction& nf : functions) {
        const BooleanFunction& f = nf.function;
        // The same flag goes to minimise and guards print_steps below; the two must agree, since
        // the steps printed are those stored in the forms.
        const Minimisation m = minimise(f, steps);
        const std::vector<std::string> names = variable_names(f.vars);
        // One width serves both forms, so the counts of SOP and POS stand in the same column. It
        // is at least 24 and grows to the longest cover plus two: a cover of 30 characters makes
        // it 32.
        std::size_t width = COVER_WIDTH;
        for (const MinimalForm* form : {&m.sop, &m.pos}) {
            for (const std::string& t : form->texts) width = std::max(width, t.size() + 2);
        }
        // Primes and essentials are those of the sum of products; the ones for the product of sums
        // appear under --steps. The entries of essential are indices into primes and are turned
        // into texts here.
        std::vector<std::string> primes, essential;
        for (const PrimeImplicant& p : m.sop.primes) primes.push_back(p.text);
        for (int i : m.sop.essential) essential.push_back(m.sop.primes[static_cast<std::size_t>(i)].text);
        // A function without variables has an empty name list, and the words "no variables" keep
        // the brackets from standing empty.
        out << '\n' << nf.name << " (" << (names.empty() ? NO_VARIABLES : joined(names, " ")) << ")\n";
        out << INDENT << padded(LABEL_MINTERMS, LABEL_WIDTH) << minterm_list(f) << '\n';
        out << INDENT << padded(LABEL_MAXTERMS, LABEL_WIDTH) << maxterm_list(f) << '\n';
        print_cover_lines(out, LABEL_SOP, m.sop, true, width);
        print_cover_lines(out, LABEL_POS, m.pos, false, width);
        out << INDENT << padded(LABEL_PRIMES, LABEL_WIDTH) << (primes.empty() ? NONE : joined(primes, ", ")) << '\n';
        out << INDENT << padded(LABEL_ESSENTIAL, LABEL_WIDTH) << (essential.empty() ? NONE : joined(essential, ", "))
            << '\n';
        if (steps) {
            print_steps(out, m.sop, f, true);
            print_steps(out, m.pos, f, false);
        }
    }
    to << trimmed_lines(out.str());
}

// ---------------------------------------------------------------- LaTeX

// One formula in display math, a block of its own: the function's name,
// "=", the form.
void print_latex_line(std::ostream& out, const std::string& name, const std::string& math) {
    out << "\\[\n\\mathrm{" << name << "} = " << math << "\n\\]\n";
}

// For each function a comment line naming it and its variables, then its
// minterms, its maxterms and every optimal cover, each in math mode under a
// comment that says which it is.
void print_latex(std::ostream& out, const std::vector<NamedFunction>& functions) {
    // The percent sign makes this line a LaTeX comment, so the output can be included in a
    // document as it is.
    out << "% " << COST_LINE << COST_RULE << '\n';
    for (const NamedFunction& nf : functions) {
        const BooleanFunction& f = nf.function;
        // No steps are asked for, because the command refuses --latex together with --steps.
        const Minimisation m = minimise(f);
        const std::vector<std::string> names = variable_names(f.vars);
        out << "\n% " << nf.name << " (" << (names.empty() ? NO_VARIABLES : joined(names, " ")) << ")\n";
        out << "% minterms\n";
        print_latex_line(out, nf.name, row_list_latex(minterm_list(f)));
        out << "% maxterms\n";
        print_latex_line(out, nf.name, row_list_latex(maxterm_list(f)));
        // Pairs the labels with pointers into m, which outlives the loop, so both forms run
        // through the same code without being copied.
        for (const auto& [label, form] : {std::pair{"SOP", &m.sop}, std::pair{"POS", &m.pos}}) {
            const std::size_t total = form->texts.size();
            for (std::size_t k = 0; k < total; ++k) {
                std::string math;
                // The covers are the program's own texts, which always convert.
                if (!expression_to_latex(form->texts[k], math)) math = form->texts[k];
                out << "% " << label << ", " << (k + 1) << " of " << total << '\n';
                print_latex_line(out, nf.name, math);
            }
        }
    }
}

// ---------------------------------------------------------------- JSON

std::string json_string(const std::string& text) {
    std::string s = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c < 0x20) {
            static constexpr char HEX[] = "0123456789abcdef";
            s += "\\u00";
            s += HEX[c >> 4];
            s += HEX[c & 15];
        } else {
            s += static_cast<char>(c);
        }
    }
    return s + "\"";
}

// An empty list gives "[]", so a reader of the JSON finds an array even when there is nothing in
// it.
std::string json_ints(const std::vector<int>& values) {
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) s += ',';
        s += std::to_string(values[i]);
    }
    return s + "]";
}

std::string json_strings(const std::vector<std::string>& values) {
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) s += ',';
        s += json_string(values[i]);
    }
    return s + "]";
}

std::string json_lists(const std::vector<std::vector<int>>& lists) {
    std::string s = "[";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (i > 0) s += ',';
        s += json_ints(lists[i]);
    }
    return s + "]";
}

const char* json_bool(bool b) {
    return b ? "true" : "false";
}

// These names are part of the JSON output, so changing one changes what a program reading it has
// to expect. There is no default case; the return after the switch serves a value outside the
// enumeration.
const char* reduction_kind(ChartReduction::Kind kind) {
    switch (kind) {
        case ChartReduction::Kind::PrimeCoversNothing:
            return "prime_covers_nothing";
        case ChartReduction::Kind::RowDominance:
            return "row_dominance";
        case ChartReduction::Kind::ColumnDominance:
            return "column_dominance";
        case ChartReduction::Kind::SecondaryEssential:
            return "secondary_essential";
    }
    return "";
}

// covers holds expressions as text here, while json_steps writes a key of the same name with lists
// of integers.
std::string json_form(const MinimalForm& form) {
    return std::string("{\"terms\":") + std::to_string(form.terms) + ",\"literals\":" + std::to_string(form.literals) +
           ",\"covers\":" + json_strings(form.texts) + "}";
}

// The counterpart of print_steps and, like it, in need of a form minimised with steps. Primes are
// given by their index from 0, so prime 0 here is P1 in the plain text.
std::string json_steps(const MinimalForm& form, const BooleanFunction& f) {
    const QmSteps& s = form.steps;
    const int n = f.var_count();
    const std::vector<std::string> names = variable_names(f.vars);
    std::ostringstream j;
    j << "{\"primes\":[";
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        const PrimeImplicant& p = form.primes[i];
        // The comma goes before an item unless it is the first, which leaves none after the last;
        // the other lists here are joined the same way.
        j << (i ? "," : "") << "{\"text\":" << json_string(p.text) << ",\"pattern\":" << json_string(p.pattern)
          << ",\"rows\":" << json_ints(rows_in(p.rows)) << ",\"minterms\":" << json_ints(rows_in(p.minterms))
          << ",\"literals\":" << p.literals << "}";
    }
    j << "],\"columns\":[";
    for (std::size_t k = 0; k < s.columns.size(); ++k) {
        const QmColumn& column = s.columns[k];
        j << (k ? "," : "") << "{\"terms\":[";
        for (std::size_t i = 0; i < column.terms.size(); ++i) {
            const QmTerm& t = column.terms[i];
            j << (i ? "," : "") << "{\"pattern\":" << json_string(implicant_pattern(t.term, n))
              << ",\"rows\":" << json_ints(rows_in(t.rows)) << ",\"ones\":" << t.ones
              << ",\"dont_care\":" << json_bool(t.only_dont_cares) << ",\"ticked\":" << json_bool(t.ticked) << "}";
        }
        j << "],\"merges\":[";
        // first and second point into this column's terms and result into the next column's, as
        // numbers from 0. The dropped variable is written by name, so a reader needs no table of
        // variables for it.
        for (std::size_t i = 0; i < column.merges.size(); ++i) {
            const QmMerge& m = column.merges[i];
            j << (i ? "," : "") << "{\"first\":" << m.first << ",\"second\":" << m.second << ",\"result\":" << m.result
              << ",\"dash\":" << json_string(names[static_cast<std::size_t>(m.dash)]) << "}";
        }
        j << "]}";
    }
    j << "],\"chart_minterms\":" << json_ints(s.chart_minterms) << ",\"essentials\":[";
    for (std::size_t i = 0; i < s.essentials.size(); ++i) {
        j << (i ? "," : "") << "{\"prime\":" << s.essentials[i].prime << ",\"minterm\":" << s.essentials[i].minterm
          << "}";
    }
    j << "],\"minterms_left\":" << json_ints(s.minterms_left) << ",\"reductions\":[";
    // removed and by are written as bare numbers, and whether they mean a prime or a minterm
    // depends on kind, so a reader must look at kind first.
    for (std::size_t i = 0; i < s.reductions.size(); ++i) {
        const ChartReduction& r = s.reductions[i];
        j << (i ? "," : "") << "{\"kind\":" << json_string(reduction_kind(r.kind)) << ",\"removed\":" << r.removed
          << ",\"by\":" << r.by << "}";
    }
    j << "],\"petrick\":";
    // A chart that is not cyclic gets null, so the key is present either way and a reader can tell
    // that the method was not needed.
    if (!s.cyclic) {
        j << "null";
    } else {
        j << "{\"minterms\":" << json_ints(s.petrick.minterms) << ",\"sums\":" << json_lists(s.petrick.sums)
          << ",\"products\":" << json_lists(s.petrick.products) << ",\"minimal\":" << json_ints(s.petrick.minimal)
          << "}";
    }
    j << ",\"covers\":" << json_lists(form.covers) << "}";
    return j.str();
}

// Writes one object on a single line, straight to the stream. Minimising with the caller's steps
// flag is what gives json_steps its data.
void print_json(std::ostream& out, const std::vector<NamedFunction>& functions, bool steps) {
    out << "{\"cost_rule\":" << json_string(COST_RULE) << ",\"outputs\":[";
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const BooleanFunction& f = functions[i].function;
        const Minimisation m = minimise(f, steps);
        // Taken from the sum of products as in print_text, so the two formats list the same primes
        // under these names.
        std::vector<std::string> primes, essential;
        for (const PrimeImplicant& p : m.sop.primes) primes.push_back(p.text);
        for (int e : m.sop.essential) essential.push_back(m.sop.primes[static_cast<std::size_t>(e)].text);
        out << (i ? "," : "") << "{\"name\":" << json_string(functions[i].name)
            << ",\"vars\":" << json_strings(variable_names(f.vars)) << ",\"minterms\":" << json_ints(rows_in(f.on))
            << ",\"dontcares\":" << json_ints(rows_in(f.dont_care)) << ",\"maxterms\":" << json_ints(rows_in(f.off()))
            << ",\"sop\":" << json_form(m.sop) << ",\"pos\":" << json_form(m.pos)
            << ",\"primes\":" << json_strings(primes) << ",\"essential\":" << json_strings(essential)
            << ",\"canonical_sop\":" << json_string(canonical_sop(f))
            << ",\"canonical_pos\":" << json_string(canonical_pos(f));
        // Placed before the closing brace of the output's object; without --steps the key is
        // absent, not null.
        if (steps) out << ",\"steps\":{\"sop\":" << json_steps(m.sop, f) << ",\"pos\":" << json_steps(m.pos, f) << "}";
        out << "}";
    }
    out << "]}\n";
}

}  // namespace

// Prints the minimal forms of every output of a circuit file, of the
// function given by --minterms, or of the one given by --expr.
int simplify_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SimplifyOptions o;
    std::string message;
    if (!read_options(args, o, message)) return simplify_usage_error(err, message);
    // Files count as one source however many there are, so two files pass the test for a single
    // source and are caught by the size test beside it.
    const int sources = static_cast<int>(!o.files.empty()) + o.minterms.has_value() + o.expression.has_value();
    if (sources != 1 || o.files.size() > 1) {
        // With no source at all the message is empty and the usage text stands alone.
        return simplify_usage_error(err, sources > 1 || o.files.size() > 1 ? MSG_ONE_SOURCE : "");
    }
    // These checks ask whether an option was given, not what it holds, so an empty --dontcares
    // without --minterms is refused as well.
    if (o.dont_cares && !o.minterms) return simplify_usage_error(err, MSG_DONTCARES_WITH_MINTERMS);
    if (o.latex && (o.json || o.steps)) return simplify_usage_error(err, MSG_LATEX_ALONE);
    if (!o.files.empty() && o.vars) return simplify_usage_error(err, MSG_VARS_WITH_SOURCE);

    std::vector<NamedFunction> functions;
    // Stays 0 when --vars is missing. The two places that use it first make sure that the option
    // was given.
    uint8_t vars = 0;
    // Read ahead of the source, so a bad variable list is reported before a bad row list or
    // expression.
    if (o.vars && !read_variables(*o.vars, vars, message)) return simplify_usage_error(err, message);
    if (o.minterms) {
        if (!o.vars) return simplify_usage_error(err, MSG_MINTERMS_NEED_VARS);
        // dc stays empty without --dontcares, so function_from_rows is called the same way in both
        // cases. With the variables XYZ and the minterms 1,2,3,6 the function is X'Z+YZ'.
        std::vector<int> on, dc;
        if (!read_rows("--minterms", *o.minterms, on, message)) return simplify_usage_error(err, message);
        if (o.dont_cares && !read_rows("--dontcares", *o.dont_cares, dc, message))
            return simplify_usage_error(err, message);
        BooleanFunction f;
        if (!function_from_rows(vars, on, dc, f, message)) return simplify_usage_error(err, message);
        functions.push_back({FUNCTION_NAME, f});
    } else if (o.expression) {
        // The variables in either case, as --vars takes them.
        std::string expression = *o.expression;
        // Changes just these four letters, on a copy: 'x' is 120, and 120 - 97 + 65 is 88, 'X'.
        // Other characters reach the parser as typed, so its message can quote them unchanged.
        for (char& c : expression) {
            if (c == 'w' || c == 'x' || c == 'y' || c == 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        // With --vars the given set is handed to the parser; without it the overload that takes
        // the expression alone is used.
        ParsedExpression p = o.vars ? parse_expression(expression, vars) : parse_expression(expression);
        if (!p.ok) {
            // Done before the message is built, because the quoted piece may hold control
            // characters or part of a UTF-8 sequence. The usage text is not printed after a parse
            // error, though the status is 2 as for bad usage.
            p.found = printable(p.found);
            err << SIMPLIFY_PREFIX << parse_error_message(p, MessageLanguage::English) << '\n';
            return 2;
        }
        functions.push_back({FUNCTION_NAME, p.function});
    } else {
        StderrSink sink(err);
        CIRCUIT_DATA record;
        // Two failures with different statuses follow: a file that cannot be loaded ends with 2, a
        // circuit whose functions cannot be found with 1. The sink sends the messages of both to
        // err.
        reset_circuit(record);
        if (!load_circuit(o.files.front(), record, sink, command_label(SIMPLIFY_COMMAND))) return 2;
        std::vector<OutputFunction> outputs;
        if (!circuit_output_functions(record, sink, outputs)) return 1;
        for (const OutputFunction& output : outputs) functions.push_back({output.name, output.function});
    }

    // The order matters little, since --latex with --json has been refused above. print_latex gets
    // no steps flag for the same reason.
    if (o.json) {
        print_json(out, functions, o.steps);
    } else if (o.latex) {
        print_latex(out, functions);
    } else {
        print_text(out, functions, o.steps);
    }
    // The status depends on the output having been written, so a script does not take a result cut
    // short for a complete one.
    return standard_output_written(out, SIMPLIFY_COMMAND, err) ? 0 : 1;
}

}  // namespace logikon
