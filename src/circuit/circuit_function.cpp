/*
 * Packs each output column of the truth table into a bit mask over one variable set that all
 * outputs share.
 */
#include "circuit/circuit_function.h"

#include "circuit/truth_table.h"

namespace logikon {

bool circuit_output_functions(const CIRCUIT_DATA& record, MessageSink& sink, std::vector<OutputFunction>& outputs) {
    outputs.clear();
    bool solver_failed = false;
    TruthTable table;
    if (!compute_truth_table(record, solver_failed, sink, table)) return false;

    uint8_t vars = 0;
    for (const std::string& name : table.columns.var_names) vars |= variable_bit(name.empty() ? '\0' : name[0]);
    const std::size_t n = table.columns.var_names.size();
    for (std::size_t o = 0; o < table.columns.out_elems.size(); ++o) {
        OutputFunction out;
        out.name = table.columns.out_labels[o];
        out.element = table.columns.out_elems[o];
        out.function.vars = vars;
        // Row r becomes bit r, so an output that is 1 in rows 1 and 3 gets 2 + 8 = 10. The
        // outputs' columns follow the n variable columns, hence n + o.
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            // Any value but 0 counts as 1.
            if (table.rows[r][n + o] != 0) out.function.on = static_cast<uint16_t>(out.function.on | (1u << r));
        }
        outputs.push_back(std::move(out));
    }
    return true;
}

}  // namespace logikon
