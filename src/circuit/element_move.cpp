/*
 * Checks whether an element can stand in another grid place and, when it can, moves it there.
 * move_element takes its verdict from check_move and writes the cell and the anchor together only
 * on Moved, so a refused move leaves the record as it was. element_label names an element from its
 * kind and number.
 */
#include "circuit/element_move.h"

namespace logikon {

namespace {

constexpr int GRID_CELLS = 4;
constexpr uint8_t LAST_ZONE = 4;

}  // namespace

MoveResult check_move(const CIRCUIT_DATA& record, int slot, GRID_CELL cell) {
    // The range test must come before elem_used is indexed.
    if (slot < 0 || slot >= SLOT_COUNT || !record.elem_used[slot]) return MoveResult::NoElement;
    if (cell.col < 0 || cell.col >= GRID_CELLS || cell.row < 0 || cell.row >= GRID_CELLS || cell.zone > LAST_ZONE) {
        return MoveResult::OutsideGrid;
    }
    const int there = find_element_at_cell(record, cell);
    if (there == slot) return MoveResult::SamePlace;
    if (there != -1) return MoveResult::Occupied;
    return MoveResult::Moved;
}

MoveResult move_element(CIRCUIT_DATA& record, int slot, GRID_CELL cell, WORLD_POINT pos) {
    const MoveResult result = check_move(record, slot, cell);
    if (result != MoveResult::Moved) return result;
    record.cell[slot] = cell;
    record.pos[slot] = pos;
    return result;
}

std::string element_label(const CIRCUIT_DATA& record, int slot) {
    if (slot < 0 || slot >= SLOT_COUNT) return {};
    const ElementKind kind = record.kind[slot];
    if (element_class(kind) == ElementClass::variable) return kind_name(kind);
    return kind_name(kind) + std::to_string(record.elem_number[slot]);
}

}  // namespace logikon
