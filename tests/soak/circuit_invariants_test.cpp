// The soak's judge: each broken rule is caught, sound records pass, and the
// read-back comparison sees every stored field and only those.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/circuit_builder.h"
#include "support/circuit_invariants.h"

namespace logikon {
namespace {

// Feeds hand-built circuits to two checkers: circuit_invariant_violations, which judges one record
// by itself, and stored_field_differences, which compares two. Both table tests work alike: each
// row damages its own fresh copy of a sound record, and the resulting report must contain, or
// begin with, the row's text. The sound records must give no lines at all. Reports are joined into
// one string so that a failed expectation prints the offending lines and not just a count.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(CircuitInvariants, SoundCircuitsPass) {
    EXPECT_EQ(joined(circuit_invariant_violations(CIRCUIT_DATA{})), "");
    EXPECT_EQ(joined(circuit_invariant_violations(typical_circuit())), "");
    EXPECT_EQ(joined(circuit_invariant_violations(worst_case_circuit())), "");

    // A deleted element keeps kind, cell and expression, and a link slot may
    // keep an input that is not wired yet.
    CIRCUIT_DATA c = typical_circuit();
    const int extra = place(c, KIND_AND, 1, 1, 1);
    wire(c, 0, extra, 1);
    c.elem_used[extra] = false;
    c.elem_number[extra] = 0;
    // Deleting by hand has to free the link slot that wires the element too: a slot still in use
    // for a free element is itself a violation, as the "not in use" rows below show.
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (c.link_used[s] && c.link_gate[s] == extra) c.link_used[s] = false;
    }
    const int again = place(c, KIND_OR, 1, 1, 1);
    // A source of -1 leaves the input unwired while the link slot itself is in use.
    wire(c, -1, again, 0);
    EXPECT_EQ(joined(circuit_invariant_violations(c)), "");
}

TEST(CircuitInvariants, EachBrokenRuleIsReported) {
    // typical_circuit(): slot 0 AND1, 1 X, 2 Y, 3 OUT1; link 0 wires AND1
    // from X and Y, link 1 wires OUT1 from AND1.
    struct Case {
        const char* rule;
        std::function<void(CIRCUIT_DATA&)> breaks;
        const char* reported;
    };
    // The rows rely on the slots typical_circuit() fills: 0 to 3 are taken, so an element placed
    // by a row lands in slot 4, which is why one row then sets elem_number[4].
    const Case cases[] = {
        {"kind of an element in use", [](CIRCUIT_DATA& c) { c.kind[0] = kind_from_code(12); }, "has kind 12"},
        {"link slot wires a free element", [](CIRCUIT_DATA& c) { c.link_gate[1] = 50; }, "not in use"},
        {"link slot wires no element", [](CIRCUIT_DATA& c) { c.link_gate[1] = -1; }, "not in use"},
        {"input from a deleted element", [](CIRCUIT_DATA& c) { c.elem_used[1] = false; }, "input 1 comes from"},
        {"input out of range", [](CIRCUIT_DATA& c) { c.link_in[0][1] = 101; }, "input 2 comes from"},
        {"two link slots for one element",
         [](CIRCUIT_DATA& c) {
             // Link 0 already wires element 0, so taking slot 5 for it as well gives that element
             // two link slots.
             c.link_used[5] = true;
             c.link_gate[5] = 0;
         },
         "both wire"},
        {"two elements in one zone", [](CIRCUIT_DATA& c) { c.cell[2] = c.cell[1]; }, "shares col"},
        {"gate without number", [](CIRCUIT_DATA& c) { c.elem_number[0] = 0; }, "has number 0"},
        {"number past 999", [](CIRCUIT_DATA& c) { c.elem_number[3] = 1000; }, "has number 1000"},
        {"two gates of a kind with one number",
         [](CIRCUIT_DATA& c) { place(c, KIND_AND, 3, 3, 0), c.elem_number[4] = 1; }, "has the number of element 0"},
        {"numbered variable", [](CIRCUIT_DATA& c) { c.elem_number[1] = 1; }, "is a variable with number 1"},
        // Assigned from a string, not a literal: GCC 12 at -O3 warns falsely
        // (-Wrestrict) on the literal's inlined copy.
        {"variable expression", [](CIRCUIT_DATA& c) { c.expr[2] = std::string("X"); }, "has expression 'X'"},
        {"one variable, two values", [](CIRCUIT_DATA& c) { place(c, KIND_X, 3, 3, 0, 1); }, "another X 0"},
        {"value not binary", [](CIRCUIT_DATA& c) { c.elem_value[0] = -1; }, "has value -1"},
    };
    for (const Case& k : cases) {
        CIRCUIT_DATA c = typical_circuit();
        k.breaks(c);
        const std::string report = joined(circuit_invariant_violations(c));
        // Looks for a fragment, so further lines in the report do not fail the case.
        EXPECT_NE(report.find(k.reported), std::string::npos) << k.rule << ":\n" << report;
    }
}

TEST(StoredFieldDifferences, SeesEveryStoredFieldButNotExpressions) {
    const CIRCUIT_DATA saved = worst_case_circuit();
    struct Case {
        const char* field;
        std::function<void(CIRCUIT_DATA&)> change;
    };
    // Each change must really alter the saved value, or no difference is found: slot 100, for one,
    // has to be free in worst_case_circuit(). The 1e-9 shift shows that positions are compared
    // without a coarser tolerance.
    const Case cases[] = {
        {"elem_used[100]", [](CIRCUIT_DATA& c) { c.elem_used[100] = true; }},
        {"kind[7]", [](CIRCUIT_DATA& c) { c.kind[7] = KIND_NAND; }},
        {"elem_number[20]", [](CIRCUIT_DATA& c) { ++c.elem_number[20]; }},
        {"pos.x[3]", [](CIRCUIT_DATA& c) { c.pos[3].x += 1e-9; }},
        {"pos.y[79]", [](CIRCUIT_DATA& c) { c.pos[79].y = -c.pos[79].y - 1; }},
        {"cell.zone[0]", [](CIRCUIT_DATA& c) { c.cell[0].zone = 4; }},
        {"cell.col[1]", [](CIRCUIT_DATA& c) { c.cell[1].col = 3; }},
        {"cell.row[2]", [](CIRCUIT_DATA& c) { c.cell[2].row = -1; }},
        {"elem_value[0]", [](CIRCUIT_DATA& c) { c.elem_value[0] ^= 1; }},
        {"link_used[100]", [](CIRCUIT_DATA& c) { c.link_used[100] = true; }},
        {"link_in1[10]", [](CIRCUIT_DATA& c) { c.link_in[10][0] = 99; }},
        {"link_in2[10]", [](CIRCUIT_DATA& c) { c.link_in[10][1] = 99; }},
        {"link_gate[0]", [](CIRCUIT_DATA& c) { c.link_gate[0] = 99; }},
    };
    for (const Case& k : cases) {
        CIRCUIT_DATA loaded = saved;
        k.change(loaded);
        const auto differences = stored_field_differences(saved, loaded);
        // Exactly one difference shows that the change is not also blamed on another field. ASSERT
        // stops here on an empty list, since the next line reads differences[0].
        ASSERT_EQ(differences.size(), 1u) << k.field << ":\n" << joined(differences);
        // With start position 0, rfind can match only at index 0, so this tests that the line
        // begins with the field's name.
        EXPECT_EQ(differences[0].rfind(k.field, 0), 0u) << differences[0];
    }

    CIRCUIT_DATA solved = saved;
    // Only the expression differs from the saved record here, so the comparison must return
    // nothing.
    solved.expr[10] = "(X+Y)'";
    EXPECT_TRUE(stored_field_differences(saved, solved).empty());
}

}  // namespace
}  // namespace logikon
