// A FileCommands with every collaborator faked, working in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "circuit/app_state.h"
#include "circuit/message_sink.h"
#include "editing/editing_state.h"
#include "editing/file_commands.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {

// Records what the commands ask of the main window, and how many elements
// the circuit held when the canvas was redrawn.
class FakeFileCommandsHost : public FileCommandsHost {
public:
    // Keeps a reference, not a copy, so that the count in clear_and_redraw sees the circuit as it
    // is at that moment. The state must outlive this host.
    explicit FakeFileCommandsHost(const AppState& state) : state_(state) {}

    void clear_result_box() override { calls.push_back("clear_result_box"); }
    void clear_and_redraw() override {
        // The count is taken during the call, which lets a test tell a redraw after loading from
        // one made too early: the final circuit alone would look the same in both cases.
        calls.push_back("clear_and_redraw");
        int used = 0;
        for (bool u : state_.circuit.elem_used) used += u ? 1 : 0;
        elements_at_redraw.push_back(used);
    }
    void quit() override { calls.push_back("quit"); }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    // In the order the calls came, so a test can check the sequence as well as the number.
    std::vector<std::string> calls;
    std::vector<int> elements_at_redraw;

private:
    const AppState& state_;
};

// Members are built in the order they are declared and destroyed in reverse. The state must stay
// above host, which binds to it, and commands must stay last because it is given the other
// collaborators.
struct FileCommandsRig {
    // EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    FileCommandsRig() { EXPECT_TRUE(folder.isValid()); }

    // A path inside the temporary folder.
    std::string path(const std::string& name) const {
        // Joins the names without looking at the disk, so a test can also ask for a path in a
        // folder that does not exist.
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    static QByteArray read(const std::string& file) {
        QFile f(QString::fromStdString(file));
        // A missing or unreadable file gives the same empty array as an empty file.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    static void write(const std::string& file, const QByteArray& bytes) {
        QFile f(QString::fromStdString(file));
        // A failed ASSERT here leaves only this function; the calling test runs on, already marked
        // as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QTemporaryDir folder;
    AppState state;
    EditingState window;
    RecordingSink sink;
    ScriptedFileDialogs dialogs;
    FakeFileCommandsHost host{state};
    FileCommands commands{state, window, sink, dialogs, host};
};

// The first field, in file order, in which two records differ; empty when
// every field that the circuit file holds is the same.
inline std::string file_fields_difference(const CIRCUIT_DATA& a, const CIRCUIT_DATA& b) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const std::string at = " of element slot " + std::to_string(i);
        // Free slots are compared too, as their leftover fields also go to the file.
        if (a.elem_used[i] != b.elem_used[i]) return "elem_used" + at;
        if (a.kind[i] != b.kind[i]) return "kind" + at;
        if (a.elem_number[i] != b.elem_number[i]) return "elem_number" + at;
        if (a.pos[i].x != b.pos[i].x) return "pos.x" + at;
        if (a.pos[i].y != b.pos[i].y) return "pos.y" + at;
        if (a.cell[i].zone != b.cell[i].zone) return "cell.zone" + at;
        if (a.cell[i].col != b.cell[i].col) return "cell.col" + at;
        if (a.cell[i].row != b.cell[i].row) return "cell.row" + at;
        if (a.elem_value[i] != b.elem_value[i]) return "elem_value" + at;
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        const std::string at = " of link slot " + std::to_string(s);
        if (a.link_used[s] != b.link_used[s]) return "link_used" + at;
        if (a.link_in[s][0] != b.link_in[s][0]) return "link_in1" + at;
        if (a.link_in[s][1] != b.link_in[s][1]) return "link_in2" + at;
        if (a.link_gate[s] != b.link_gate[s]) return "link_gate" + at;
    }
    return {};
}

// The whole record, expressions included.
inline std::string record_difference(const CIRCUIT_DATA& a, const CIRCUIT_DATA& b) {
    // Expressions come first, so a difference in them is reported ahead of one in the fields.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (a.expr[i] != b.expr[i]) return "expr of element slot " + std::to_string(i);
    }
    return file_fields_difference(a, b);
}

}  // namespace logikon
