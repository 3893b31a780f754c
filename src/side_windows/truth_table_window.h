// The truth table window ARRAY_T.
#pragma once

#include <functional>

#include "model/circuit.h"

class QWidget;

namespace logikon {

class MessageSink;
class ModalRunner;

// MAIN_PIN_TRUE: computes the table of circuit on a private copy and shows it
// modally through runner. show_from_ext repaints the main canvas before every
// row. The circuit itself is never changed.
void show_truth_table(QWidget* parent, const CIRCUIT_DATA& circuit, bool& solver_failed, MessageSink& sink,
                      ModalRunner& runner, const std::function<void()>& show_from_ext);

}  // namespace logikon
