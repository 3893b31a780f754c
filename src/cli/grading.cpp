#include "cli/grading.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>

#include "circuit/circuit_function.h"
#include "circuit/expansion.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "files/kyk_file.h"
#include "logic/minimise.h"

namespace logikon {

namespace {

// The order of the gate counts and of the kinds a note names.
constexpr std::array<ElementKind, 7> GATE_REPORT_ORDER = {
    ElementKind::and_gate, ElementKind::or_gate,  ElementKind::not_gate, ElementKind::nand_gate,
    ElementKind::nor_gate, ElementKind::xor_gate, ElementKind::xnor_gate};
constexpr const char* NOTE_NOT_ALLOWED = "not allowed: ";

// The last message a run reported, or the empty text.
std::string last_message(const MessageLog& sink) {
    return sink.texts.empty() ? std::string() : sink.texts.back();
}

std::string output_name(int number) {
    return kind_name(ElementKind::out) + std::to_string(number);
}

// "W=1 X=0 Y=1 Z=1 expected 1 got 0".
std::string counterexample_text(uint8_t vars, int row, int expected, int got) {
    const uint8_t assignment = row_assignment(vars, row);
    std::string text;
    for (const std::string& name : variable_names(vars)) {
        text += name + "=" + ((assignment & variable_bit(name[0])) ? "1" : "0") + " ";
    }
    text += "expected ";
    text += std::to_string(expected);
    text += " got ";
    text += std::to_string(got);
    return text;
}

// Compares the circuit's function with the target over the union of their
// variables, the target's don't-care rows left out.
void compare_output(const BooleanFunction& expected, const BooleanFunction& got, OutputGrade& grade) {
    const uint8_t vars = static_cast<uint8_t>(expected.vars | got.vars);
    const BooleanFunction e = restate_over(expected, vars);
    const BooleanFunction g = restate_over(got, vars);
    const auto cared = static_cast<uint16_t>(e.all_rows() & ~e.dont_care & ~g.dont_care);
    const auto wrong = static_cast<uint16_t>((e.on ^ g.on) & cared);
    grade.rows_checked = std::popcount(cared);
    grade.rows_correct = grade.rows_checked - std::popcount(wrong);
    if (wrong == 0) {
        grade.verdict = Verdict::Pass;
        return;
    }
    grade.verdict = Verdict::Fail;
    const Equivalence diff = compare_functions(e, g);
    grade.counterexample = counterexample_text(vars, diff.row, diff.left_value, diff.right_value);
}

void count_gates(const CIRCUIT_DATA& record, FileGrade& grade, const GradeOptions& options, std::string& forbidden) {
    std::array<int, KIND_COUNT> counts{};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && element_class(record.kind[i]) == ElementClass::gate) {
            ++counts[kind_code(record.kind[i])];
        }
    }
    for (ElementKind kind : GATE_REPORT_ORDER) {
        const int count = counts[kind_code(kind)];
        if (count == 0) continue;
        grade.gate_counts.emplace_back(kind_name(kind), count);
        if (options.kinds_limited && std::find(options.allowed_kinds.begin(), options.allowed_kinds.end(), kind) ==
                                         options.allowed_kinds.end()) {
            if (!forbidden.empty()) forbidden += ' ';
            forbidden += kind_name(kind);
        }
    }
}

// Every element's expression multiplied out, each kind by the expansion of
// its row in the kinds' table.
class ExpandedExpressions {
public:
    explicit ExpandedExpressions(const CIRCUIT_DATA& record) : record_(record) {}

    Expanded of(int e) {
        if (const auto found = done_.find(e); found != done_.end()) return found->second;
        Expanded r;
        const ElementKind kind = record_.kind[e];
        if (element_class(kind) == ElementClass::variable) {
            r = expanded_variable(variable_bit(kind_name(kind)[0]));
        } else {
            const int s = find_link_slot(record_, e);
            std::array<Expanded, MAX_INPUT_COUNT> inputs{};
            const KindInfo& info = kind_info(kind);
            for (int j = 0; j < info.inputs; ++j) inputs[j] = of(record_.link_in[s][j]);
            if (info.expansion != nullptr) r = info.expansion(inputs);
        }
        return done_[e] = r;
    }

private:
    const CIRCUIT_DATA& record_;
    std::map<int, Expanded> done_;
};

std::string cost_text(int terms, int literals) {
    return std::to_string(terms) + (terms == 1 ? " term " : " terms ") + std::to_string(literals) +
           (literals == 1 ? " literal" : " literals");
}

// "not minimal: 3 terms 6 literals, minimum 2 terms 4 literals" when the
// output's expression, multiplied out, costs more than a minimal sum of
// products of the target (don't-cares used); empty otherwise.
std::string minimal_note(const CIRCUIT_DATA& record, int output, const BooleanFunction& target) {
    const ProductSet products = ExpandedExpressions(record).of(output).plain;
    const int terms = static_cast<int>(products.count());
    int literals = 0;
    for (unsigned i = 0; i < 256; ++i) {
        if (products[i]) literals += std::popcount(i);
    }
    const MinimalForm minimum = minimise(target).sop;
    if (terms < minimum.terms || (terms == minimum.terms && literals <= minimum.literals)) return {};
    return "not minimal: " + cost_text(terms, literals) + ", minimum " + cost_text(minimum.terms, minimum.literals);
}

std::string joined_note(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "; " + b;
}

}  // namespace

bool read_circuit_for_grading(const std::string& path, CIRCUIT_DATA& record, std::string& problem) {
    reset_circuit(record);
    // The program reads what a short file holds; a grade of half a circuit
    // would mislead, so a file cut short is refused here.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 2 &&
        static_cast<std::size_t>(st.st_size) < KYK_FILE_SIZE) {
        problem = std::string(MSG_FILE_UNREADABLE) + " (" + std::to_string(st.st_size) + " of " +
                  std::to_string(KYK_FILE_SIZE) + " bytes)";
        return false;
    }
    MessageLog sink;
    if (!load_circuit(path, record, sink)) {
        problem = last_message(sink);
        return false;
    }
    return true;
}

bool circuit_outputs(const CIRCUIT_DATA& record, std::vector<CircuitOutput>& outputs, std::string& problem) {
    outputs.clear();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i] || element_class(record.kind[i]) != ElementClass::output) continue;
        CircuitOutput o;
        o.number = record.elem_number[i];
        o.slot = i;
        const int s = find_link_slot(record, i);
        o.wired = s >= 0 && record.link_in[s][0] >= 0;
        outputs.push_back(o);
    }
    std::stable_sort(outputs.begin(), outputs.end(),
                     [](const CircuitOutput& a, const CircuitOutput& b) { return a.number < b.number; });
    if (outputs.empty()) return true;

    // An output with nothing wired into it stops the truth table; here it is
    // graded on its own, so the others are worked out without it.
    const bool all_wired = std::all_of(outputs.begin(), outputs.end(), [](const CircuitOutput& o) { return o.wired; });
    CIRCUIT_DATA without_unwired;
    if (!all_wired) {
        without_unwired = record;
        for (const CircuitOutput& o : outputs) {
            if (o.wired) continue;
            without_unwired.elem_used[o.slot] = false;
            const int s = find_link_slot(without_unwired, o.slot);
            if (s >= 0) without_unwired.link_used[s] = false;
        }
    }
    MessageLog sink;
    std::vector<OutputFunction> functions;
    if (!circuit_output_functions(all_wired ? record : without_unwired, sink, functions)) {
        problem = last_message(sink);
        return false;
    }
    for (CircuitOutput& o : outputs) {
        for (const OutputFunction& f : functions) {
            if (f.element == o.slot) o.function = f.function;
        }
    }
    return true;
}

ElementKind gate_kind_from_name(const std::string& name) {
    for (ElementKind kind : GATE_REPORT_ORDER) {
        if (kind_name(kind) == name) return kind;
    }
    return ElementKind::none;
}

FileGrade grade_circuit(const CIRCUIT_DATA& record, const std::string& file, const GradeTarget& target,
                        const GradeOptions& options) {
    FileGrade grade;
    grade.file = file;
    std::string forbidden;
    count_gates(record, grade, options, forbidden);
    const std::string forbidden_note = forbidden.empty() ? std::string() : NOTE_NOT_ALLOWED + forbidden;

    std::vector<CircuitOutput> outputs;
    std::string problem;
    const bool solved = circuit_outputs(record, outputs, problem);

    for (const TargetOutput& t : target.outputs) {
        OutputGrade o;
        o.output = output_name(t.number);
        const auto found =
            std::find_if(outputs.begin(), outputs.end(), [&](const CircuitOutput& c) { return c.number == t.number; });
        if (found == outputs.end()) {
            o.verdict = Verdict::Missing;
        } else if (!found->wired) {
            // Reported as the solver reports a gate input with nothing wired.
            o.verdict = Verdict::Unsolvable;
            o.note = std::string(MSG_PROBLEM_AT) + o.output;
        } else if (!solved) {
            o.verdict = Verdict::Unsolvable;
            o.note = problem;
        } else {
            compare_output(t.function, found->function, o);
            if (options.minimal && o.verdict == Verdict::Pass) o.note = minimal_note(record, found->slot, t.function);
        }
        if (!forbidden_note.empty()) {
            o.verdict = Verdict::Forbidden;
            o.note = joined_note(forbidden_note, o.note);
        }
        grade.outputs.push_back(o);
    }
    int previous = -1;
    for (const CircuitOutput& c : outputs) {
        const bool targeted = std::any_of(target.outputs.begin(), target.outputs.end(),
                                          [&](const TargetOutput& t) { return t.number == c.number; });
        // A second output of one number is listed as extra too.
        if (targeted && c.number != previous) {
            previous = c.number;
            continue;
        }
        previous = c.number;
        OutputGrade o;
        o.output = output_name(c.number);
        o.verdict = Verdict::Extra;
        grade.outputs.push_back(o);
    }
    return grade;
}

FileGrade grade_file(const std::string& path, const std::string& file, const GradeTarget& target,
                     const GradeOptions& options) {
    CIRCUIT_DATA record;
    std::string problem;
    if (!read_circuit_for_grading(path, record, problem)) {
        FileGrade grade;
        grade.file = file;
        OutputGrade o;
        o.verdict = Verdict::Unreadable;
        o.note = problem;
        grade.outputs.push_back(o);
        return grade;
    }
    return grade_circuit(record, file, target, options);
}

}  // namespace logikon
