// The editing rules as operations on the record: placing, deleting (with the
// element's links), linking and unlinking. Each returns what it did; the
// editor turns that into the message the user sees. Nothing here draws or
// asks.
#pragma once

#include <cstdint>

#include "circuit/circuit.h"

namespace logikon {

enum class EditResult {
    placed,               // a new element is in the record
    deleted,              // the element and its links are gone
    linked,               // a new wire from a source to a gate's input
    unlinked,             // the wire the gesture named is gone
    unchanged,            // nothing to do: no port at an end, the input already free, another source's wire
    cell_taken,           // the place already holds an element
    memory_full,          // all element slots are in use
    no_free_number,       // every display number 1 to 999 of that kind is taken (then memory_full too)
    wrong_link,           // not an output to an input, or a port to its own element
    port_taken,           // the input already has a source
    no_free_link_record,  // the gate has no link record and none is free
};

// Puts an element of kind at pos on cell with the given value, numbered with
// the lowest free number of its kind (variables are numbered 0 and carry
// their name as expression). On success the new slot is in *slot.
EditResult place_element(CIRCUIT_DATA& record, ElementKind kind, GRID_CELL cell, WORLD_POINT pos, int16_t value,
                         int* slot = nullptr);

// Removes every link entry that refers to element e.
void delete_element_links(CIRCUIT_DATA& record, int e);

// Frees element e's slot and removes its links.
EditResult delete_element(CIRCUIT_DATA& record, int e);

// The two ends of a wiring gesture: element -1 means no port.
struct LinkEnds {
    int from_element = -1;
    int from_port = 0;
    int to_element = -1;
    int to_port = 0;
};

// Wires the output at one end to the input at the other, in either order.
EditResult link_ports(CIRCUIT_DATA& record, const LinkEnds& ends);

// Removes the wire between the two ends, when it is there.
EditResult unlink_ports(CIRCUIT_DATA& record, const LinkEnds& ends);

}  // namespace logikon
