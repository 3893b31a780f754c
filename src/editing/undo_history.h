// The undo history of the editing commands: whole-record snapshots, so that
// undoing a step puts back exactly the record that stood before it (slots,
// numbers, link slots and all) and redoing puts back exactly the record that
// stood after it. Nothing solves into the record behind the history's back:
// with the values shown the window solves a copy and the canvas works the
// values out from the record, so an undone step's values are the solved ones
// on the screen while the record is exactly the one that stood.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "circuit/circuit.h"

namespace logikon {

inline constexpr std::size_t UNDO_STEP_LIMIT = 1000;

class UndoHistory {
public:
    // At most limit steps are kept for undoing (at least one); the oldest go first.
    explicit UndoHistory(std::size_t limit = UNDO_STEP_LIMIT);

    // A fresh history whose present state is the one last saved or opened.
    void clear();
    // Records one change named name, before being the record as it stood
    // before it. Whatever could be redone is dropped.
    void record(std::string name, const CIRCUIT_DATA& before);

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    // Name of the step that undo (redo) would take back (do again); "" when none.
    const std::string& undo_name() const;
    const std::string& redo_name() const;
    std::size_t undo_count() const { return undo_.size(); }
    std::size_t redo_count() const { return redo_.size(); }

    // Puts the record as it stood before the last step into record, keeping
    // record's present contents for redo. False, record untouched, when
    // there is nothing to undo.
    bool undo(CIRCUIT_DATA& record);
    // Puts the record as it stood after the step last undone into record,
    // keeping record's present contents for undo. False when nothing to redo.
    bool redo(CIRCUIT_DATA& record);

    // The present state is the one in the file now.
    void mark_saved();
    // Whether the present state is the one last saved or opened: false once
    // that state is out of reach (dropped by a new step or by the limit).
    bool at_saved_state() const { return saved_reachable_ && saved_position_ == position_; }

private:
    struct Step {
        std::string name;
        CIRCUIT_DATA record;
    };

    std::size_t limit_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    // Steps done since the history began, less those undone; identifies the
    // present state among those reachable.
    int64_t position_ = 0;
    int64_t saved_position_ = 0;
    bool saved_reachable_ = true;
};

}  // namespace logikon
