/*
 * Turns the results of the logic library into the JSON texts that the page shows, with the Greek
 * wording put together here. A circuit record first yields its output functions, one of which goes
 * through minimisation and the map model into a view; outside exam mode the view also carries both
 * minimal forms with their loops and worked steps. Checking an answer, drawing an exercise and
 * judging a student's loops are separate entries that start from a function or a seed. No state is
 * kept between calls, so each request computes its results again.
 */
#include "web/simplification_view.h"

#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "logic/answer_check.h"
#include "logic/exercise.h"
#include "logic/expression_parser.h"
#include "logic/karnaugh.h"
#include "logic/loop_practice.h"
#include "logic/minimise.h"
#include "texts/texts.h"
#include "web/json_text.h"

namespace logikon {

namespace {

// The verdicts of "check my answer", as the desktop's window words them.
const char* const VERDICT_NOT_EQUIVALENT = N_("ΔΕΝ ΕΙΝΑΙ ΙΣΟΔΥΝΑΜΗ: ");
// Many of these texts are fragments joined to names and numbers with nothing put between them, so
// the spaces, commas and colons at their ends are part of the sentence and must survive a change
// of wording.
const char* const VERDICT_EQUIVALENT = N_("ΙΣΟΔΥΝΑΜΗ.");
const char* const VERDICT_MINIMAL_SOP = N_("ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ (ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ): ");
const char* const VERDICT_MINIMAL_POS = N_("ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ (ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ): ");
const char* const VERDICT_NOT_MINIMAL = N_("ΙΣΟΔΥΝΑΜΗ, ΑΛΛΑ ΟΧΙ ΕΛΑΧΙΣΤΗ: ");
const char* const VERDICT_NOT_TWO_LEVEL = N_("ΙΣΟΔΥΝΑΜΗ, ΑΛΛΑ ΟΧΙ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ Ή ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ: ");
const char* const THE_MINIMUM = N_(", το ελάχιστο ");
// The same words as THE_MINIMUM without the leading comma, because this one follows a text that
// already ends in a colon.
const char* const NOT_TWO_LEVEL_MINIMUM = N_("το ελάχιστο ");
const char* const VERDICT_PARSE_ERROR = N_("ΛΑΘΟΣ ΣΤΗΝ ΕΚΦΡΑΣΗ, ");
const char* const CIRCUIT_SAYS = N_("ΚΥΚΛΩΜΑ ");
const char* const ANSWER_SAYS = N_("ΕΣΥ ");
// The singular is chosen for exactly 1, so a count of 0 takes the plural.
const char* const TERM_ONE = N_(" όρος");
const char* const TERMS = N_(" όροι");
const char* const LITERAL_ONE = N_(" γράμμα");
const char* const LITERALS = N_(" γράμματα");

// The worked steps' headings.
const char* const HEADING_GROUPING = N_("1. ΠΙΝΑΚΑΣ ΟΜΑΔΟΠΟΙΗΣΗΣ (QUINE–McCLUSKEY)");
const char* const LABEL_COLUMN = N_("ΣΤΗΛΗ ");
const char* const HEADING_PRIMES = N_("2. ΠΡΩΤΟΓΕΝΕΙΣ ΟΡΟΙ");
const char* const HEADING_ESSENTIALS = N_("4. ΟΥΣΙΩΔΕΙΣ ΠΡΩΤΟΓΕΝΕΙΣ ΟΡΟΙ");
const char* const NONE = N_("κανένας");
const char* const ONLY_ONE_COVERS = N_(": μόνος αυτός καλύπτει τον ");
const char* const LEFT_TO_COVER = N_("Μένουν να καλυφθούν: ");
const char* const NOTHING_LEFT = N_("Οι ουσιώδεις όροι καλύπτουν τα πάντα.");
const char* const HEADING_REDUCTIONS = N_("5. ΑΠΛΟΠΟΙΗΣΕΙΣ ΤΟΥ ΠΙΝΑΚΑ");
const char* const NO_REDUCTIONS = N_("Καμία.");
const char* const COVERS_NOTHING = N_(" αφαιρείται: δεν καλύπτει κανέναν από όσους μένουν.");
// A sentence in two parts: the name of the removed prime comes before this one, and the name of
// the prime that dominates it goes between this and ROW_DOMINATED_END. The column pair below works
// the same way with term names.
const char* const ROW_DOMINATED = N_(" αφαιρείται: ο ");
const char* const ROW_DOMINATED_END = N_(" καλύπτει όσους καλύπτει κι αυτός, με λιγότερα γράμματα.");
const char* const COLUMN_DOMINATED = N_(" αφαιρείται: όποιος όρος καλύπτει τον ");
const char* const COLUMN_DOMINATED_END = N_(" καλύπτει και αυτόν.");
const char* const SECONDARY_ESSENTIAL = N_(" γίνεται ουσιώδης: μόνος αυτός καλύπτει πια τον ");
const char* const HEADING_PETRICK = N_("6. ΜΕΘΟΔΟΣ PETRICK");
const char* const PETRICK_CYCLIC = N_("Ο πίνακας που μένει είναι κυκλικός: ");
const char* const PETRICK_CHEAPEST = N_("Οι φθηνότεροι: ");
const char* const HEADING_COVERS = N_("ΕΛΑΧΙΣΤΕΣ ΚΑΛΥΨΕΙΣ");

// The practice's cover, as its panel words it.
const char* const NO_LOOPS = N_("Κανένας βρόχος ακόμη.");

// A cost of 1 term and 3 literals gives "1 όρος / 3 γράμματα"; each count picks its own singular
// or plural.
std::string cost_text(int terms, int literals) {
    return std::to_string(terms) + (terms == 1 ? tr_text(TERM_ONE) : tr_text(TERMS)) + " / " +
           std::to_string(literals) + (literals == 1 ? tr_text(LITERAL_ONE) : tr_text(LITERALS));
}

// A negative value stands for no definite 0 or 1 and is shown as a dash.
std::string value_text(int v) {
    return v < 0 ? "-" : std::to_string(v);
}

// Bit r of the mask stands for row r, so 0x000A (bits 1 and 3) gives "1,3". The rows come out in
// rising order, and an empty mask gives an empty text.
std::string numbers(uint16_t mask) {
    std::string t;
    for (int r = 0; r < 16; ++r) {
        if (((mask >> r) & 1) == 0) continue;
        if (!t.empty()) t += ',';
        t += std::to_string(r);
    }
    return t;
}

// The same list from row numbers, kept in the order given: {4, 1} gives "4,1".
std::string numbers(const std::vector<int>& rows) {
    std::string t;
    for (int r : rows) t += (t.empty() ? "" : ",") + std::to_string(r);
    return t;
}

// Primes are indexed from 0 but shown from 1, so index 0 is named P1. The index must be a valid
// one of form.primes, as it is not checked here.
std::string prime_name(const MinimalForm& form, int prime) {
    return "P" + std::to_string(prime + 1) + " = " + form.primes[static_cast<std::size_t>(prime)].text;
}

// Row 5 is written M5 for the product of sums and m5 for the sum of products.
std::string term_name(int row, bool pos) {
    return (pos ? "M" : "m") + std::to_string(row);
}

// The worked steps of one form as lines of text.
std::vector<std::string> steps_lines(const MinimalForm& form, int n, bool pos) {
    // Each entry is one line for the page, and two leading spaces mark a detail under its heading.
    // The pos flag changes only the letter in the term names; every other text comes from the form
    // itself.
    std::vector<std::string> lines;
    const QmSteps& s = form.steps;
    lines.push_back(tr_text(HEADING_GROUPING));
    for (std::size_t k = 0; k < s.columns.size(); ++k) {
        // An empty column is left out, but the label uses k, so the columns after it keep their
        // own numbers.
        if (s.columns[k].terms.empty()) continue;
        lines.push_back(tr_text(LABEL_COLUMN) + std::to_string(k + 1));
        for (const QmTerm& t : s.columns[k].terms) {
            // A line holds the count of ones, the pattern and the rows covered; a "d" marks a term
            // made of don't-cares alone, and the tick one that the steps have marked as ticked.
            lines.push_back("  " + std::to_string(t.ones) + "  " + implicant_pattern(t.term, n) + "  (" +
                            numbers(t.rows) + ")" + (t.only_dont_cares ? " d" : "") + (t.ticked ? "  ✓" : ""));
        }
    }
    lines.push_back(tr_text(HEADING_PRIMES));
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        // The P numbers given here are the ones that the later sections refer to, Petrick's
        // products included, so the primes must stay in the order of form.primes.
        lines.push_back("  " + prime_name(form, static_cast<int>(i)) + "  " + form.primes[i].pattern + "  (" +
                        numbers(form.primes[i].rows) + ")");
    }
    lines.push_back(tr_text(HEADING_ESSENTIALS));
    // An empty section still gets a line, so that the reader sees that the step was made and found
    // nothing.
    if (s.essentials.empty()) lines.push_back("  " + std::string(tr_text(NONE)));
    for (const QmSteps::Essential& e : s.essentials) {
        lines.push_back("  " + prime_name(form, e.prime) + tr_text(ONLY_ONE_COVERS) + term_name(e.minterm, pos));
    }
    // These are the minterms that the essential primes leave uncovered, which the reductions below
    // then work on.
    lines.push_back(s.minterms_left.empty() ? tr_text(NOTHING_LEFT)
                                            : tr_text(LEFT_TO_COVER) + numbers(s.minterms_left));
    lines.push_back(tr_text(HEADING_REDUCTIONS));
    if (s.reductions.empty()) lines.push_back("  " + std::string(tr_text(NO_REDUCTIONS)));
    for (const ChartReduction& r : s.reductions) {
        // The kind decides what removed and by mean: they are primes for row dominance and rows of
        // the truth table for column dominance, so prime_name and term_name must not be swapped
        // between the cases.
        switch (r.kind) {
            case ChartReduction::Kind::PrimeCoversNothing:
                lines.push_back("  " + prime_name(form, r.removed) + tr_text(COVERS_NOTHING));
                break;
            case ChartReduction::Kind::RowDominance:
                lines.push_back("  " + prime_name(form, r.removed) + tr_text(ROW_DOMINATED) + prime_name(form, r.by) +
                                tr_text(ROW_DOMINATED_END));
                break;
            case ChartReduction::Kind::ColumnDominance:
                lines.push_back("  " + term_name(r.removed, pos) + tr_text(COLUMN_DOMINATED) + term_name(r.by, pos) +
                                tr_text(COLUMN_DOMINATED_END));
                break;
            case ChartReduction::Kind::SecondaryEssential:
                // Here removed is the prime that becomes essential, and by is the row that only it
                // still covers.
                lines.push_back("  " + prime_name(form, r.removed) + tr_text(SECONDARY_ESSENTIAL) +
                                term_name(r.by, pos));
                break;
        }
    }
    // Only a chart that stays cyclic after the reductions needs Petrick's method, so otherwise the
    // whole section is missing from the lines.
    if (s.cyclic) {
        lines.push_back(tr_text(HEADING_PETRICK));
        lines.push_back(tr_text(PETRICK_CYCLIC) + numbers(s.petrick.minterms));
        std::string cheapest;
        // The entries of minimal are indices into products, and each product lists prime indices
        // from 0. With minimal {1} and products[1] = {0, 2} the text is "P1P3"; several cheapest
        // products are separated by commas.
        for (int p : s.petrick.minimal) {
            std::string product;
            for (int prime : s.petrick.products[static_cast<std::size_t>(p)]) {
                product += "P" + std::to_string(prime + 1);
            }
            cheapest += (cheapest.empty() ? "" : ", ") + product;
        }
        lines.push_back(tr_text(PETRICK_CHEAPEST) + cheapest);
    }
    lines.push_back(tr_text(HEADING_COVERS));
    for (const std::string& t : form.texts) lines.push_back("  " + t);
    return lines;
}

// Sends the place and size of each piece in map cells, with a flag for each side on which the
// piece is open. A loop may have several pieces, so the result is an array even for a single one.
std::string pieces_json(const std::vector<LoopPiece>& pieces) {
    return json_array(pieces, [](const LoopPiece& p) {
        return JsonObject()
            .number("line", p.line)
            .number("column", p.column)
            .number("lines", p.lines)
            .number("columns", p.columns)
            .flag("openTop", p.open_top)
            .flag("openBottom", p.open_bottom)
            .flag("openLeft", p.open_left)
            .flag("openRight", p.open_right)
            .done();
    });
}

// Gathers what the page shows of one minimal form. The loops are nested three deep: an array of
// covers, in each an array of loops, and in each loop its text and its pieces.
std::string form_json(const MinimalForm& form, const KarnaughLayout& layout, int n, bool pos) {
    std::vector<std::vector<MapLoop>> loops;
    // The loops are added in the order of form.covers, so position c in the JSON is cover c.
    for (std::size_t c = 0; c < form.covers.size(); ++c)
        loops.push_back(cover_loops(layout, form, static_cast<int>(c)));
    return JsonObject()
        .field("texts", json_strings(form.texts))
        .text("cost", cost_text(form.terms, form.literals))
        .field(
            "loops",
            json_array(loops,
                       [](const std::vector<MapLoop>& cover) {
                           // Both lambdas return finished JSON, which json_array joins as it
                           // stands; the free text of a loop goes through text() to be escaped.
                           return json_array(cover, [](const MapLoop& l) {
                               return JsonObject().text("text", l.text).field("pieces", pieces_json(l.pieces)).done();
                           });
                       }))
        .field("steps", json_strings(steps_lines(form, n, pos)))
        .done();
}

}  // namespace

std::string function_view_json(const BooleanFunction& f, const std::string& name, bool exam) {
    // The second argument is true exactly when the forms and their steps will be sent below.
    const Minimisation m = minimise(f, !exam);
    const KarnaughMapModel map = karnaugh_map_model(f);
    JsonObject out;
    out.text("name", name)
        .text("vars", variable_letters(f.vars))
        .number("varBits", f.vars)
        .number("on", f.on)
        .number("dontCare", f.dont_care)
        .text("minterms", minterm_list(f))
        .text("maxterms", maxterm_list(f))
        .text("canonicalSop", canonical_sop(f))
        .text("canonicalPos", canonical_pos(f));
    // The cells of "rows" hold truth-table row numbers and those of "values" the matching texts,
    // both line by line of the map, so the page can relate a cell to its row.
    out.field("map",
              JsonObject()
                  .text("rowVars", map.layout.row_vars)
                  .text("colVars", map.layout.col_vars)
                  .field("rowLabels", json_strings(map.layout.row_labels))
                  .field("colLabels", json_strings(map.layout.col_labels))
                  .field("rows", json_array(map.layout.cell_rows,
                                            [](const std::vector<int>& line) {
                                                return json_array(line, [](int r) { return std::to_string(r); });
                                            }))
                  .field("values", json_array(map.values,
                                              [](const std::vector<std::string>& line) { return json_strings(line); }))
                  .done());
    // The page can tell from this flag why "sop" and "pos" are missing: in exam mode they are left
    // out altogether, not sent empty.
    out.flag("exam", exam);
    if (!exam) {
        const int n = f.var_count();
        out.field("sop", form_json(m.sop, map.layout, n, false));
        out.field("pos", form_json(m.pos, map.layout, n, true));
    }
    return out.done();
}

// An answer holds either "messages" alone or "outputs", "chosen" and "view" together. A circuit
// without outputs takes the first way too, which also guarantees that index 0 exists below.
std::string simplification_json(const CIRCUIT_DATA& record, int output, bool exam) {
    MessageLog log;
    std::vector<OutputFunction> outputs;
    if (!circuit_output_functions(record, log, outputs) || outputs.empty()) {
        return JsonObject().field("messages", json_strings(log.texts)).done();
    }
    // An index out of range falls back to the first output, as when the page still holds 3 and the
    // circuit now has two outputs. "chosen" reports the index really used.
    if (output < 0 || output >= static_cast<int>(outputs.size())) output = 0;
    std::vector<std::string> names;
    for (const OutputFunction& o : outputs) names.push_back(o.name);
    // A reference into outputs, which must therefore not change until the text is built.
    const OutputFunction& shown = outputs[static_cast<std::size_t>(output)];
    return JsonObject()
        .field("outputs", json_strings(names))
        .number("chosen", output)
        .field("view", function_view_json(shown.function, shown.name, exam))
        .done();
}

std::string check_answer_json(const BooleanFunction& f, const std::string& text, bool exam) {
    // The full minimisation is needed in exam mode as well, because check_answer takes it as its
    // measure; exam is passed on separately.
    const Minimisation m = minimise(f);
    const AnswerCheck check = logikon::check_answer(text, m, exam);
    std::string verdict;
    // Stays -1 unless the answer differs from the function, so the page must take -1 as no row to
    // point at.
    int row = -1;
    switch (check.verdict) {
        case AnswerVerdict::ParseError:
            verdict = tr_text(VERDICT_PARSE_ERROR) + parse_error_message(check.parsed, MessageLanguage::Greek);
            break;
        case AnswerVerdict::NotEquivalent:
            row = check.difference.row;
            // Gives the variable values of one row where the two differ, then the circuit's value
            // and the student's, in that order: left_value is the circuit's.
            verdict = tr_text(VERDICT_NOT_EQUIVALENT) + row_values_text(check.difference.vars, check.difference.row) +
                      ": " + tr_text(CIRCUIT_SAYS) + value_text(check.difference.left_value) + ", " +
                      tr_text(ANSWER_SAYS) + value_text(check.difference.right_value);
            break;
        case AnswerVerdict::Equivalent:
            verdict = tr_text(VERDICT_EQUIVALENT);
            break;
        case AnswerVerdict::Minimal:
            verdict =
                std::string(check.as_product_of_sums ? tr_text(VERDICT_MINIMAL_POS) : tr_text(VERDICT_MINIMAL_SOP)) +
                cost_text(check.terms, check.literals);
            break;
        case AnswerVerdict::NotMinimal: {
            // Bare numbers without the words, as "2 / 4".
            const std::string minimum =
                std::to_string(check.minimum_terms) + " / " + std::to_string(check.minimum_literals);
            // An answer in two-level form has a cost to set beside the minimum; one that is not
            // gets the minimum alone.
            verdict = check.two_level
                          ? tr_text(VERDICT_NOT_MINIMAL) + cost_text(check.terms, check.literals) +
                                tr_text(THE_MINIMUM) + minimum
                          : std::string(tr_text(VERDICT_NOT_TWO_LEVEL)) + tr_text(NOT_TWO_LEVEL_MINIMUM) + minimum;
            break;
        }
    }
    // An answer that is equivalent but not minimal is not good, although its text says that it is
    // equivalent.
    const bool good = check.verdict == AnswerVerdict::Minimal || check.verdict == AnswerVerdict::Equivalent;
    return JsonObject()
        .flag("good", good)
        .text("text", verdict)
        .number("row", row)
        .number("column", check.verdict == AnswerVerdict::ParseError ? static_cast<long>(check.parsed.column) : 0)
        .done();
}

std::string exercise_json(int variables, uint64_t seed) {
    ExerciseOptions options;
    // Whatever is not 3 becomes 4, so 0 or 7 also draws a function of four variables.
    options.variables = variables == 3 ? 3 : 4;
    options.seed = seed;
    const std::vector<Exercise> drawn = generate_exercises(options);
    // With nothing drawn the whole text is the JSON value null, not an object, and the page must
    // test for it first.
    if (drawn.empty()) return "null";
    const BooleanFunction& f = drawn.front().function;
    return JsonObject()
        .number("vars", f.vars)
        .number("on", f.on)
        .number("dontCare", f.dont_care)
        .text("name", exercise_text(f))
        .done();
}

std::string loops_json(const BooleanFunction& f, const std::vector<uint16_t>& loops) {
    const KarnaughLayout layout = karnaugh_layout(f.vars);
    std::vector<LoopCheck> checks;
    // One check for each loop, in the order given, so that entry i of the answer belongs to loop i
    // of the request.
    for (uint16_t rows : loops) checks.push_back(check_loop(f, rows));
    std::string cover = tr_text(NO_LOOPS);
    // The cover is judged from the checks already made; with no loops the fixed text stands and
    // check_cover is not called.
    if (!checks.empty()) cover = check_cover(f, checks).message;
    return JsonObject()
        .field("loops", json_array(checks,
                                   [&](const LoopCheck& c) {
                                       return JsonObject()
                                           .flag("accepted", c.accepted())
                                           .text("message", c.message)
                                           .field("pieces", pieces_json(loop_pieces(layout, c.rows)))
                                           .done();
                                   }))
        .text("cover", cover)
        .done();
}

}  // namespace logikon
