// The worksheet report of a circuit: its file name, the circuit's picture,
// the result box's lines, the truth table and, for each output, its
// canonical lists, its minimal sum of products and product of sums and its
// Karnaugh map. Painted on A4 pages of any paged device (a PDF writer, a
// printer); the text is real text in Greek-capable fonts.
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/truth_table.h"
#include "logic/minimise.h"

class QPagedPaintDevice;
class QPainter;

namespace logikon {

class MessageSink;

struct OutputReport {
    std::string name;  // "OUT1"
    Minimisation minimal;
    std::string minterms;  // "Σm(3)"
    std::string maxterms;  // "ΠM(0,1,2)"
};

struct CircuitReport {
    std::string title;                      // the circuit file's name
    CIRCUIT_DATA circuit;                   // solved
    std::vector<std::string> result_lines;  // "AND1   -> XY"
    TruthTable table;
    std::vector<OutputReport> outputs;
};

// Solves a copy of the circuit and gathers the report. False when there is
// no truth table (no variables or outputs, or the solver failed), after the
// sink has shown why.
bool gather_report(const CIRCUIT_DATA& record, const std::string& title, MessageSink& sink, CircuitReport& report);

// Paints the report on the device the painter is open on, starting a new
// page of the device where the content needs one. Without answers the
// minimal forms are left out and the Karnaugh maps are left empty, for a
// worksheet. Returns the number of pages.
int paint_report(QPainter& painter, QPagedPaintDevice& device, const CircuitReport& report, bool answers);

// The report as the bytes of a PDF file of A4 pages with embedded fonts;
// empty on failure.
QByteArray report_pdf(const CircuitReport& report, bool answers);

}  // namespace logikon
