#include "main_window/editor.h"

namespace logikon {

void delete_element_links(CIRCUIT_DATA&, int) {}

Editor::Editor(AppState& state, WindowState& window, Canvas& canvas, MessageSink& sink, EditorHost& host)
    : state_(state), window_(window), canvas_(canvas), sink_(sink), host_(host) {}

void Editor::press(int, int, double, double) {}
void Editor::move(double, double) {}
void Editor::release(int, int, double, double) {}
void Editor::hint_press(int, int, double, double) {}
void Editor::enter_delete_mode() {}
void Editor::enter_link_mode() {}
void Editor::enter_unlink_mode() {}
void Editor::place_element(double, double, bool, int16_t) {}
int Editor::element_under_pointer(double, double, bool) { return -1; }
void Editor::make_or_remove_link(bool) {}

}  // namespace logikon
