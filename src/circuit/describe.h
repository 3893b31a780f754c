// The circuit as text, for a reader who cannot see the figure: each element,
// where it stands, what feeds it and what it feeds, and (after a solve) its
// expression and value. The main window's description and its canvas's
// accessible names, and logikon-cli describe, all read it from here.
#pragma once

#include <string>

#include "circuit/circuit.h"

namespace logikon {

// "κελί γραμμή 2 στήλη 3, κέντρο": rows and columns counted from 1.
std::string place_text(GRID_CELL cell);
// What feeds element e: "είσοδοι από X και Y", "είσοδος από AND1",
// "είσοδος 1 από X, είσοδος 2 ασύνδετη", "είσοδος ασύνδετη"; "" for a variable.
std::string inputs_text(const CIRCUIT_DATA& record, int e);
// What element e feeds: "έξοδος προς AND1 και OUT1", "έξοδος ασύνδετη"; ""
// for an output.
std::string feeds_text(const CIRCUIT_DATA& record, int e);
// Place, inputs and feeds of element e, joined by "· "; with solved, its
// expression (gates and outputs) and its value too.
std::string element_description(const CIRCUIT_DATA& record, int e, bool solved);
// A heading line with the counts, then one line per element in use (the
// variables in the order W X Y Z, then the gates, then the outputs, each in
// slot order): its name, ", ", its description; every line ends with eol.
std::string describe_circuit(const CIRCUIT_DATA& record, bool solved, const std::string& eol);

}  // namespace logikon
