// logikon-cli table end to end, and against the truth table window's own
// cells on the same files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <QTableWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "circuit/truth_table.h"
#include "cli/commands.h"
#include "cli_fixture.h"
#include "files/kyk_file.h"
#include "side_windows/truth_table_dialog.h"
#include "support/circuit_builder.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// Checks the table command against literal text in its plain, CSV and LaTeX forms, and then
// against the cells of the truth table window for the same files. For the comparison a scripted
// runner takes the place of the modal loop, window_text turns the open grid into plain and CSV
// text, and both must equal the command's output exactly. A circuit that has no table must give
// status 1 and a bad file or argument status 2, both with nothing on standard output.
class TableCommand : public CliFolderTest {
protected:
    std::string write_circuit(const std::string& name, const CIRCUIT_DATA& c) { return save_in_folder(name, c); }
    static CliResult run(const std::vector<std::string>& args) { return run_captured(args); }
};

TEST_F(TableCommand, PlainAndCsvForms) {
    const std::string path = write_circuit("and.KYK", typical_circuit());
    const CliResult plain = run({"table", path});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    // The rows count upwards in binary with the leftmost input as the high bit, so the second row,
    // 0 1, is X=0 Y=1.
    EXPECT_EQ(plain.out,
              "X Y | OUT1\n"
              "0 0 | 0\n"
              "0 1 | 0\n"
              "1 0 | 0\n"
              "1 1 | 1\n");

    const CliResult csv = run({"table", "--csv", path});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "X,Y,OUT1\n"
              "0,0,0\n"
              "0,1,0\n"
              "1,0,0\n"
              "1,1,1\n");
    EXPECT_EQ(run({"table", path, "--csv"}).out, csv.out) << "the option may follow the file";

    const CliResult latex = run({"table", path, "--latex"});
    EXPECT_EQ(latex.status, 0) << latex.err;
    EXPECT_EQ(latex.out,
              "\\begin{tabular}{cc|c}\n"
              "$X$ & $Y$ & OUT1 \\\\\n"
              "\\hline\n"
              "0 & 0 & 0 \\\\\n"
              "0 & 1 & 0 \\\\\n"
              "1 & 0 & 0 \\\\\n"
              "1 & 1 & 1 \\\\\n"
              "\\end{tabular}\n");
}

TEST_F(TableCommand, NoTableExitsWithOneAndTheMessage) {
    CircuitSketch unwired;
    // The AND gets only one source, X. Its other input stays open, and the message must name AND1.
    unwired.out_of(unwired.gate(KIND_AND, unwired.add(KIND_X)));
    CircuitSketch loop;
    const int x = loop.add(KIND_X);
    // AND1 and OR1 feed each other, so neither can be made with all its sources present. AND1 is
    // added bare, OR1 is built on it, and the wire calls then close the loop.
    const int and1 = loop.add(KIND_AND);
    const int or1 = loop.gate(KIND_OR, and1, x);
    wire(loop.c, x, and1, 0);
    wire(loop.c, or1, and1, 1);
    loop.out_of(or1);
    CircuitSketch no_output;
    no_output.add(KIND_X);
    // The X gives this circuit an input as well as an output, so the expected complaint is about
    // OUT1's open input and not about missing inputs or outputs.
    CircuitSketch unwired_output;
    unwired_output.add(KIND_X);
    unwired_output.add(KIND_OUT);

    struct Case {
        const char* name;
        CIRCUIT_DATA circuit;
        std::string err;
    };
    // The loop row expects the message alone; the line naming the gates on the loop, which solve
    // prints, is not part of the table command's output.
    const Case cases[] = {
        {"empty", CIRCUIT_DATA{}, std::string(MSG_NO_INPUTS_OUTPUTS) + "\n"},
        {"no_output", no_output.c, std::string(MSG_NO_INPUTS_OUTPUTS) + "\n"},
        {"unwired", unwired.c, std::string(MSG_PROBLEM_AT) + "AND1\n"},
        {"loop", loop.c, std::string(MSG_NOT_COMBINATIONAL) + "\n"},
        {"unwired_output", unwired_output.c, std::string(MSG_PROBLEM_AT) + "OUT1\n"},
    };
    for (const Case& c : cases) {
        const std::string path = write_circuit(std::string(c.name) + ".KYK", c.circuit);
        // The empty string stands for the plain form. It is tested and left out of the arguments,
        // because passing it on would add an empty argument before the path.
        for (const char* form : {"--csv", "--latex", ""}) {
            const CliResult r = *form ? run({"table", form, path}) : run({"table", path});
            EXPECT_EQ(r.status, 1) << c.name;
            EXPECT_EQ(r.out, "") << c.name;
            EXPECT_EQ(r.err, c.err) << c.name;
        }
    }
}

TEST_F(TableCommand, UsageAndUnreadableFilesExitWithTwo) {
    const std::string good = write_circuit("and.KYK", typical_circuit());
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err_contains;
    };
    // The file called good is valid, so the rows that use it can fail only through their
    // arguments. Only a fragment of each error is looked for, which leaves the text around it free
    // to change.
    const Case cases[] = {
        {"no file", {"table"}, "usage: logikon-cli table [--csv | --latex] FILE.KYK"},
        {"two files", {"table", good, good}, "usage: logikon-cli table [--csv | --latex] FILE.KYK"},
        {"two forms", {"table", "--latex", "--csv", good}, "--csv and --latex exclude each other"},
        {"unknown option", {"table", "--tsv", good}, "unknown option '--tsv'"},
        {"missing file", {"table", (dir / "none.KYK").string()}, MSG_FILE_UNREADABLE},
        {"a folder", {"table", dir.string()}, "logikon-cli table: " + dir.string() + ": " + std::strerror(EISDIR)},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.err_contains), std::string::npos) << c.name << ": " << r.err;
    }
}

// ---------------------------------------------------------------- the window's own cells

// The window's grid as the CLI would print it: header texts and cells
// without their padding, the separator column as "|" in the plain form and
// left out in CSV.
struct WindowText {
    std::string plain;
    std::string csv;
};

WindowText window_text(const QTableWidget& grid) {
    WindowText text;
    // The separator is the first column whose header is blank after trimming; -1 means none has
    // been found, and then no column is printed as a bar.
    int separator = -1;
    for (int c = 0; c < grid.columnCount() && separator < 0; ++c) {
        if (grid.horizontalHeaderItem(c)->text().trimmed().isEmpty()) separator = c;
    }
    // Takes the column's text through a callback, so the header and the data rows go through the
    // same joining code.
    auto add_line = [&](const std::function<QString(int)>& field) {
        std::string plain, csv;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (c > 0) plain += " ";
            if (c == separator) {
                plain += "|";
                continue;
            }
            // The separator column has already been skipped, so X, Y, bar, OUT1 becomes "X,Y,OUT1"
            // with no empty field. The comma depends on text already being there, so the first
            // cell of a row must not be blank.
            if (!csv.empty()) csv += ",";
            const std::string f = field(c).trimmed().toStdString();
            plain += f;
            csv += f;
        }
        text.plain += plain + "\n";
        text.csv += csv + "\n";
    };
    add_line([&](int c) { return grid.horizontalHeaderItem(c)->text(); });
    // QTableWidget returns null for a cell that was never given an item, so this reading needs
    // every cell of the grid to be filled.
    for (int r = 0; r < grid.rowCount(); ++r) add_line([&](int c) { return grid.item(r, c)->text(); });
    return text;
}

TEST_F(TableCommand, PrintsWhatTheWindowShowsOnTheSameFiles) {
    CircuitSketch four;
    // The inputs are added out of alphabetical order, and the literals below are their positions:
    // 0 is Z, 1 is X, 2 is W and 3 is Y. The AND therefore takes W and X, the NOR Z and Y.
    for (ElementKind kind : {KIND_Z, KIND_X, KIND_W, KIND_Y}) four.add(kind);
    four.out_of(four.gate(KIND_XOR, four.gate(KIND_AND, 2, 1), four.gate(KIND_NOR, 0, 3)));
    four.out_of(four.gate(KIND_NAND, 0, 1));

    CircuitSketch numbered;
    const int y = numbered.add(KIND_Y);
    const int not1 = numbered.gate(KIND_NOT, y);
    // The outputs are numbered 5, 2 and 9 in the order they are added. Number 2 carries Y and the
    // others Y inverted, so values under the wrong header would show.
    for (int16_t number : {5, 2, 9}) numbered.c.elem_number[numbered.out_of(number == 2 ? y : not1)] = number;

    // Expressions past the solver's cap: the values still come out.
    CircuitSketch chain;
    const int cx = chain.add(KIND_X);
    const int cz = chain.add(KIND_Z);
    int last = chain.gate(KIND_XNOR, cx, cz);
    // The rounds alternate Z and X, nine of each. An odd number of XORs with a variable equals
    // one, so the output is (X XNOR Z) XOR Z XOR X, which is 1 in every row.
    for (int i = 0; i < 18; ++i) last = chain.gate(KIND_XOR, last, i % 2 ? cx : cz);
    chain.out_of(last);

    CircuitSketch many;
    const int w = many.add(KIND_W);
    const int nw = many.gate(KIND_NOT, w);
    // Every third output, starting with the first, takes the inverted W: 20 of the 60, and the
    // other 40 take W itself. The row for W=0 thus repeats 1 0 0.
    for (int i = 0; i < 60; ++i) many.out_of(i % 3 ? w : nw);

    struct Case {
        const char* name;
        CIRCUIT_DATA circuit;
    };
    const Case cases[] = {{"typical", typical_circuit()},
                          {"four", four.c},
                          {"numbered", numbered.c},
                          {"chain", chain.c},
                          {"many", many.c}};
    for (const Case& c : cases) {
        const std::string path = write_circuit(std::string(c.name) + ".KYK", c.circuit);

        CIRCUIT_DATA loaded;
        RecordingSink sink;
        // The window gets the circuit as read back from the file, not the one in memory, so both
        // sides start from the same bytes.
        ASSERT_TRUE(load_circuit(path, loaded, sink)) << c.name;
        ScriptedModalRunner runner;
        WindowText shown;
        // Queued before the window opens and run while it is up. The grid is copied out as text
        // here, since the dialog need not exist after show_truth_table returns. The cast is
        // unchecked and holds only while the dialog opened is a TruthTableDialog.
        runner.actions.push_back([&](QDialog& dialog) {
            shown = window_text(*static_cast<TruthTableDialog&>(dialog).grid());
            return static_cast<int>(QDialog::Accepted);
        });
        bool solver_failed = false;
        show_truth_table(nullptr, loaded, solver_failed, sink, runner, [] {});
        // Stops the test here, because with no window the text in shown would be empty and the
        // comparisons below would mislead.
        ASSERT_EQ(runner.titles.size(), 1u) << c.name << ": the window did not open";
        EXPECT_TRUE(sink.messages.empty()) << c.name;

        const CliResult plain = run({"table", path});
        const CliResult csv = run({"table", "--csv", path});
        EXPECT_EQ(plain.status, 0) << c.name << plain.err;
        EXPECT_EQ(csv.status, 0) << c.name << csv.err;
        EXPECT_EQ(plain.out, shown.plain) << c.name;
        EXPECT_EQ(csv.out, shown.csv) << c.name;
    }
}

}  // namespace
}  // namespace logikon
