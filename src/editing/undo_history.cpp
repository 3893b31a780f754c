/*
 * Moves whole snapshots between two stacks while a step counter tracks where the present state
 * lies. Recording pushes the earlier state; undo and redo swap the caller's record with a stored
 * one and shift the counter by one. Comparing that counter with the saved one tells whether the
 * file is current.
 */
#include "editing/undo_history.h"

#include <utility>

namespace logikon {

namespace {

// Outlives every call, so the name getters can return a reference to it when a stack is empty.
const std::string NO_STEP;

}  // namespace

UndoHistory::UndoHistory(std::size_t limit) : limit_(limit < 1 ? 1 : limit) {}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
    position_ = 0;
    saved_position_ = 0;
    saved_reachable_ = true;
}

void UndoHistory::record(std::string name, const CIRCUIT_DATA& before) {
    // The saved state lay ahead among the steps undone: no way leads there now.
    if (saved_position_ > position_) saved_reachable_ = false;
    redo_.clear();
    undo_.push_back({std::move(name), before});
    ++position_;
    if (undo_.size() > limit_) {
        undo_.pop_front();
        // With limit 2 and a save at 0, the third step leaves position 3 and two snapshots: the
        // oldest reachable state is 1, so 0 is lost.
        if (saved_position_ < position_ - static_cast<int64_t>(undo_.size())) saved_reachable_ = false;
    }
}

const std::string& UndoHistory::undo_name() const {
    return undo_.empty() ? NO_STEP : undo_.back().name;
}

const std::string& UndoHistory::redo_name() const {
    return redo_.empty() ? NO_STEP : redo_.back().name;
}

bool UndoHistory::undo(CIRCUIT_DATA& record) {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // After the swap the step holds the state being left, which redo later swaps back.
    std::swap(step.record, record);
    redo_.push_back(std::move(step));
    --position_;
    return true;
}

bool UndoHistory::redo(CIRCUIT_DATA& record) {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    std::swap(step.record, record);
    undo_.push_back(std::move(step));
    ++position_;
    return true;
}

void UndoHistory::mark_saved() {
    saved_position_ = position_;
    saved_reachable_ = true;
}

}  // namespace logikon
