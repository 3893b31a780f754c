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
#include "files/assignment_file.h"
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
    std::vector<std::string> statement;     // the task's lines under the title (an exercise, an assignment)
    bool has_circuit = true;                // the picture and the result lines
    CIRCUIT_DATA circuit;                   // solved
    std::vector<std::string> result_lines;  // "AND1   -> XY"
    bool has_table = true;
    TruthTable table;
    std::vector<OutputReport> outputs;
};

// What a report shows. The answer sheet shows everything; a worksheet
// leaves out every answer (and keeps what keep_ says), with a line for the
// student's name, class and date.
struct ReportParts {
    bool answers = true;         // minimal forms, map values and the loops of the first minimal cover
    bool expressions = true;     // the result lines' expressions
    bool output_columns = true;  // the truth table's output values
    bool canonical = true;       // the Σm / ΠM lists
    bool header_line = false;    // ΟΝΟΜΑ / ΤΜΗΜΑ / ΗΜΕΡΟΜΗΝΙΑ to fill in
};
// The answer sheet (answers) or the worksheet with nothing kept.
ReportParts report_parts(bool answers);

// The report of an exercise line ("m(1,2,3,6)+d(4,5)/XYZ"): its function F
// stated, a map to fill and answer lines. False with a message in English
// when the line cannot be read.
bool exercise_report(const std::string& line, CircuitReport& report, std::string& message);

// The report of an assignment's statement: its title, text and rules and
// its starting circuit's picture, never its targets.
void assignment_report(const Assignment& assignment, CircuitReport& report);

// Solves a copy of the circuit and gathers the report. False when there is
// no truth table (no variables or outputs, or the solver failed), after the
// sink has shown why.
bool gather_report(const CIRCUIT_DATA& record, const std::string& title, MessageSink& sink, CircuitReport& report);

// Paints the report on the device the painter is open on, starting a new
// page of the device where the content needs one. Without answers it is a
// worksheet: the minimal forms, the expressions, the table's output values
// and the canonical lists are left out and the Karnaugh maps left empty
// (report_parts(false)). Returns the number of pages.
int paint_report(QPainter& painter, QPagedPaintDevice& device, const CircuitReport& report, bool answers);
int paint_report(QPainter& painter, QPagedPaintDevice& device, const CircuitReport& report, const ReportParts& parts);

// The report as the bytes of a PDF file of A4 pages with embedded fonts;
// empty on failure.
QByteArray report_pdf(const CircuitReport& report, bool answers);
QByteArray report_pdf(const CircuitReport& report, const ReportParts& parts);

}  // namespace logikon
