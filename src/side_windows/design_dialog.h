// The dialog ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ: one line per output (an expression in
// prime notation, or Σm(…)+d(…)/VARS), the gate set, SOP or POS and which
// optimal cover; it shows the gates per kind, the depth and the NAND/NOR
// conversion steps of what it would build before it is built. Accepted, it
// holds the built circuit.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "synthesis/synthesis.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace logikon {

// Reads the dialog's lines: OUT1, OUT2, … in order unless a line names its
// output ("OUT3 = XY"). False with a Greek message naming the line.
bool read_design_lines(const std::string& text, std::vector<OutputTarget>& outputs, std::string& message);

class DesignDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignDialog(QWidget* parent = nullptr);

    // The request as the dialog stands; nullopt with the reason in the
    // summary when a line cannot be read.
    std::optional<BuildRequest> request() const;
    // After accept: the circuit built, verified and laid out.
    const BuildResult& built() const { return result_; }

    QPlainTextEdit* lines() const { return lines_; }
    QComboBox* gates() const { return gates_; }
    QComboBox* form() const { return form_; }
    QSpinBox* cover() const { return cover_; }
    QLabel* summary() const { return summary_; }
    QPlainTextEdit* steps() const { return steps_; }
    QPushButton* build_button() const { return build_; }

    // Recomputes the summary; the build button is enabled only for a circuit
    // that can be built.
    void refresh();
    // Builds; accepts the dialog when the circuit is built.
    void build();

private:
    QPlainTextEdit* lines_ = nullptr;
    QComboBox* gates_ = nullptr;
    QComboBox* form_ = nullptr;
    QSpinBox* cover_ = nullptr;
    QLabel* summary_ = nullptr;
    QPlainTextEdit* steps_ = nullptr;
    QPushButton* build_ = nullptr;
    BuildResult result_;
};

// The Greek text of a build that did not succeed, with the numbers.
std::string build_failure_text(const BuildResult& result);
// "NOT=2 AND=2 OR=1, 5 ΠΥΛΕΣ, ΒΑΘΟΣ 3".
std::string gate_summary_text(const BuildResult& result);

}  // namespace logikon
