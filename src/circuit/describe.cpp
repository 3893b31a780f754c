/*
 * Puts a circuit into words: a head line with the counts, then one line for each element with its
 * place, its sources, what it feeds and, once solved, its expression and value. describe_circuit
 * sets the order and element_description joins the parts. Inputs, outputs and the wire count all
 * read the links through source_of, so they agree on what counts as a wire. The functions index
 * the record with e unchecked, so callers must pass a valid slot.
 */
#include "circuit/describe.h"

#include <vector>

#include "circuit/element_move.h"
#include "circuit/solver.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// The spaces at the ends are part of the wording, since the pieces are joined as they stand.
const char* const CELL_ROW = N_("κελί γραμμή ");
const char* const CELL_COLUMN = N_(" στήλη ");
const char* const ZONE_NAMES[5] = {N_("κέντρο"), N_("πάνω αριστερή γωνία"), N_("πάνω δεξιά γωνία"),
                                   N_("κάτω δεξιά γωνία"), N_("κάτω αριστερή γωνία")};
const char* const INPUTS_FROM = N_("είσοδοι από ");
const char* const INPUT_FROM = N_("είσοδος από ");
const char* const INPUT_N = N_("είσοδος ");
const char* const FROM = N_(" από ");
const char* const UNWIRED_INPUT = N_("είσοδος ασύνδετη");
const char* const UNWIRED_INPUTS = N_("είσοδοι ασύνδετες");
const char* const UNWIRED_SUFFIX = N_(" ασύνδετη");
const char* const AND_WORD = N_(" και ");
const char* const FEEDS = N_("έξοδος προς ");
const char* const UNWIRED_OUTPUT = N_("έξοδος ασύνδετη");
const char* const EXPRESSION = N_("έκφραση ");
const char* const VALUE = N_("τιμή ");
// Greek joins the parts with its middle dot; other languages with their own mark.
const char* const PART_SEPARATOR = N_("· ");
const char* const HEAD = N_("ΚΥΚΛΩΜΑ: ");
const char* const ELEMENTS_WORD = N_(" στοιχεία, ");
const char* const ONE_ELEMENT = N_(" στοιχείο, ");
const char* const WIRES_WORD = N_(" συνδέσεις");
const char* const ONE_WIRE = N_(" σύνδεση");
const char* const EMPTY_CIRCUIT = N_("ΚΥΚΛΩΜΑ: κενό");

// Gives -1 alike for a gate without a link record, a free input and a source that is out of range
// or no longer in use.
int source_of(const CIRCUIT_DATA& c, int e, int j) {
    const int s = find_link_slot(c, e);
    if (s < 0) return -1;
    const int source = c.link_in[s][j];
    return valid_element(source) && c.elem_used[source] ? source : -1;
}

std::string join_names(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Only the last name is joined by the word for "and": A, B, C reads "A, B και C", and two
        // names take no comma.
        if (i > 0) text += i + 1 == names.size() ? tr_text(AND_WORD) : ", ";
        text += names[i];
    }
    return text;
}

// Variables first in the order W X Y Z, then gates, then outputs.
int reading_rank(ElementKind kind) {
    if (kind == KIND_W) return 0;
    if (kind == KIND_X) return 1;
    if (kind == KIND_Y) return 2;
    if (kind == KIND_Z) return 3;
    // The highest rank, 5, is also the bound of the loop in describe_circuit; a new rank must
    // raise both.
    return element_class(kind) == CLASS_OUTPUT ? 5 : 4;
}

}  // namespace

std::string place_text(GRID_CELL cell) {
    // A zone above 4 would index past ZONE_NAMES, so it is worded as the centre.
    const int zone = cell.zone <= 4 ? cell.zone : 0;
    // Cells are stored from 0 and told from 1: row 0, column 3 reads as row 1, column 4.
    return tr_text(CELL_ROW) + std::to_string(cell.row + 1) + tr_text(CELL_COLUMN) + std::to_string(cell.col + 1) +
           ", " + tr_text(ZONE_NAMES[zone]);
}

std::string inputs_text(const CIRCUIT_DATA& c, int e) {
    const int inputs = port_layout(c.kind[e]).inputs;
    if (inputs == 0) return {};
    // sources keeps a -1 for each unwired input, so its index stays the input's number; names
    // holds the wired ones only. Equal sizes therefore mean that every input is wired.
    std::vector<int> sources;
    std::vector<std::string> names;
    for (int j = 0; j < inputs; ++j) {
        sources.push_back(source_of(c, e, j));
        if (sources.back() >= 0) names.push_back(element_label(c, sources.back()));
    }
    if (inputs == 1) {
        return names.empty() ? std::string(tr_text(UNWIRED_INPUT)) : tr_text(INPUT_FROM) + names.front();
    }
    if (names.size() == sources.size()) return tr_text(INPUTS_FROM) + join_names(names);
    if (names.empty()) return tr_text(UNWIRED_INPUTS);
    // Some wired, some not: each input by its number.
    std::string text;
    for (int j = 0; j < inputs; ++j) {
        if (j > 0) text += ", ";
        const int s = sources[j];
        text += tr_text(INPUT_N) + std::to_string(j + 1) +
                (s < 0 ? std::string(tr_text(UNWIRED_SUFFIX)) : tr_text(FROM) + element_label(c, s));
    }
    return text;
}

std::string feeds_text(const CIRCUIT_DATA& c, int e) {
    if (!port_layout(c.kind[e]).has_out) return {};
    std::vector<std::string> names;
    for (int g = 0; g < SLOT_COUNT; ++g) {
        if (!c.elem_used[g]) continue;
        for (int j = 0; j < port_layout(c.kind[g]).inputs; ++j) {
            if (source_of(c, g, j) == e) {
                names.push_back(element_label(c, g));
                // A gate fed by e on several inputs is named once here, though describe_circuit
                // counts each of those wires.
                break;
            }
        }
    }
    return names.empty() ? std::string(tr_text(UNWIRED_OUTPUT)) : tr_text(FEEDS) + join_names(names);
}

std::string element_description(const CIRCUIT_DATA& c, int e, bool solved) {
    std::string text = place_text(c.cell[e]);
    for (const std::string& part : {inputs_text(c, e), feeds_text(c, e)}) {
        if (!part.empty()) text += tr_text(PART_SEPARATOR) + part;
    }
    if (solved) {
        // A variable's expression is just its own name, so it is left out.
        if (element_class(c.kind[e]) != CLASS_VARIABLE && !c.expr[e].empty()) {
            text += tr_text(PART_SEPARATOR) + std::string(tr_text(EXPRESSION)) + c.expr[e];
        }
        // A gate or output that the variables do not reach (an input unwired,
        // nothing wired in) has no value, whatever its slot holds.
        const bool variable = element_class(c.kind[e]) == CLASS_VARIABLE;
        // A variable's value is read from its slot, needing no path through the circuit; for the
        // rest, a negative entry means no value and the part is dropped.
        const int value = variable ? c.elem_value[e] : reachable_values(c)[e];
        if (value >= 0)
            text += tr_text(PART_SEPARATOR) + std::string(tr_text(VALUE)) + std::to_string(value != 0 ? 1 : 0);
    }
    return text;
}

std::string describe_circuit(const CIRCUIT_DATA& c, bool solved, const std::string& eol) {
    std::vector<int> order;
    // One pass for each rank keeps elements of equal rank in slot order.
    for (int rank = 0; rank <= 5; ++rank) {
        for (int e = 0; e < SLOT_COUNT; ++e) {
            if (c.elem_used[e] && reading_rank(c.kind[e]) == rank) order.push_back(e);
        }
    }
    if (order.empty()) return tr_text(EMPTY_CIRCUIT) + eol;
    int wires = 0;
    for (int e : order) {
        // Each wire is counted at its receiving end, where an input has one source at most, so
        // none is counted twice.
        for (int j = 0; j < port_layout(c.kind[e]).inputs; ++j) wires += source_of(c, e, j) >= 0 ? 1 : 0;
    }
    std::string text = tr_text(HEAD) + std::to_string(order.size()) +
                       (order.size() == 1 ? tr_text(ONE_ELEMENT) : tr_text(ELEMENTS_WORD)) + std::to_string(wires) +
                       (wires == 1 ? tr_text(ONE_WIRE) : tr_text(WIRES_WORD)) + eol;
    for (int e : order) text += element_label(c, e) + ", " + element_description(c, e, solved) + eol;
    return text;
}

}  // namespace logikon
