#include <string>

#include "circuit/circuit.h"
#include "circuit/truth_table.h"
#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/stderr_sink.h"
#include "files/kyk_file.h"
#include "logic/latex_text.h"

namespace logikon {

namespace {

constexpr const char* TABLE_COMMAND = "table";
constexpr const char* TABLE_USAGE = "usage: logikon-cli table [--csv | --latex] FILE.KYK\n";
constexpr const char* TABLE_OPTION_CSV = "--csv";
constexpr const char* OPTION_LATEX = "--latex";
constexpr const char* MSG_ONE_FORM = "logikon-cli table: --csv and --latex exclude each other\n";
// The narrow column between the variables and the outputs, in the plain form.
constexpr const char* PLAIN_SEPARATOR = "|";

// One line: the variables' fields, the separator (plain form only), the
// outputs' fields.
void print_line(std::ostream& out, const std::vector<std::string>& fields, std::size_t variables, bool csv) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += csv ? "," : " ";
        if (!csv && i == variables) {
            line += PLAIN_SEPARATOR;
            line += " ";
        }
        line += fields[i];
    }
    out << line << '\n';
}

}  // namespace

// Prints the truth table of the file as the truth table window computes it;
// the window's or the solver's message goes to err when there is no table.
int table_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> rest = args;
    const bool latex = take_option(rest, OPTION_LATEX);
    bool csv = false;
    std::string path;
    if (!parse_option_and_file(rest, TABLE_COMMAND, TABLE_OPTION_CSV, TABLE_USAGE, err, csv, path)) return 2;
    if (csv && latex) {
        err << MSG_ONE_FORM << TABLE_USAGE;
        return 2;
    }

    StderrSink sink(err);
    CIRCUIT_DATA record;
    reset_circuit(record);
    if (!load_circuit(path, record, sink, command_label(TABLE_COMMAND))) return 2;

    bool solver_failed = false;
    TruthTable table;
    if (!compute_truth_table(record, solver_failed, sink, table)) return 1;

    const TruthTableColumns& columns = table.columns;
    if (latex) {
        out << truth_table_latex(columns.var_names, columns.out_labels, table.rows);
        return standard_output_written(out, TABLE_COMMAND, err) ? 0 : 1;
    }
    const std::size_t variables = columns.var_names.size();
    std::vector<std::string> header = columns.var_names;
    header.insert(header.end(), columns.out_labels.begin(), columns.out_labels.end());
    print_line(out, header, variables, csv);
    for (const std::vector<int>& row : table.rows) {
        std::vector<std::string> fields;
        fields.reserve(row.size());
        for (int value : row) fields.push_back(std::to_string(value));
        print_line(out, fields, variables, csv);
    }
    return standard_output_written(out, TABLE_COMMAND, err) ? 0 : 1;
}

}  // namespace logikon
