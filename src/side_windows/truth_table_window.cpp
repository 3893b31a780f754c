/*
 * Defines show_truth_table with an empty body, so a call changes nothing.
 */
#include "side_windows/truth_table_window.h"

namespace logikon {

void show_truth_table(QWidget*, const CIRCUIT_DATA&, bool&, MessageSink&, ModalRunner&,
                      const std::function<void()>&) {}

}  // namespace logikon
