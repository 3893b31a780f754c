// The symbols of all twelve element kinds.
#pragma once

#include <cstdint>

#include "circuit/circuit.h"
#include "drawing/canvas.h"

namespace logikon {

inline constexpr Rgb INPUT_PORT_COLOUR = rgb(250, 0, 0);
inline constexpr Rgb OUTPUT_PORT_COLOUR = rgb(0, 0, 250);
inline constexpr Rgb VALUE_0_COLOUR = rgb(200, 20, 20);
inline constexpr Rgb VALUE_1_COLOUR = rgb(20, 20, 200);
inline constexpr Rgb VALUE_UNKNOWN_COLOUR = rgb(120, 120, 120);

// The value label of a gate or output that no value reaches: "?".
inline constexpr int16_t VALUE_UNKNOWN = -2;

// Draws one element: label, strokes in colour, port dots and, for a value of
// 0 or more, the value label (0 red, 1 blue); VALUE_UNKNOWN: a grey "?".
// number 0: label without a number; value -1: no value label.
// Leaves line width 4, font regular size 7, and the fore colour unchanged (or
// black after a value label).
void draw_element(Canvas& canvas, WORLD_POINT extent, ElementKind kind, WORLD_POINT pos, Rgb colour, int16_t number,
                  int16_t value);
// Outline of an input variable; h is negative (T - B).
void draw_variable_tag(Canvas& canvas, double cx, double cy, double w, double h, Rgb colour);

}  // namespace logikon
