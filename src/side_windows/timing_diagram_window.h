// The timing diagram window ΧΡΟΝΙΚΟ ΔΙΑΓΡΑΜΜΑ: the student picks the FROM and
// TO rows of the variables and sees one waveform per variable, gate and
// output through that change, the time steps along the bottom, the glitches
// of the outputs shaded. The delay of each gate kind can be changed. It is
// not modal; the main window calls follow() after every change of the
// circuit, and the diagram is worked out again at once.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/timing.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace logikon {

class WaveformWidget;

class TimingDiagramWindow : public QWidget {
    Q_OBJECT
public:
    explicit TimingDiagramWindow(QWidget* parent = nullptr);

    // Works the run out again for record, keeping the rows and the delays;
    // a circuit the solver refuses shows the solver's message instead.
    void follow(const CIRCUIT_DATA& record);
    // Chooses the change from_row -> to_row (rows over the variables, as the
    // truth table numbers them); out-of-range rows are ignored.
    void show_change(int from_row, int to_row);
    void set_delay(ElementKind kind, int delay);
    // Writes the texts worked out from the run again, in the language now chosen.
    void retranslate();

    const TimingRun& run() const { return run_; }
    // The diagram as text: the change, a line per signal, the glitches.
    QString copied_text() const;
    // The diagram as a picture.
    QImage copied_image() const;
    void copy_text_to_clipboard() const;
    void copy_image_to_clipboard() const;

    // The parts, for the tests.
    QComboBox* from_list() const { return from_; }
    QComboBox* to_list() const { return to_; }
    QSpinBox* delay_box(ElementKind kind) const { return delays_[static_cast<std::size_t>(kind_code(kind))]; }
    QLabel* message_label() const { return message_; }
    QLabel* glitch_label() const { return glitches_; }
    WaveformWidget* waveforms() const { return waveforms_; }

signals:
    // The pointer came over the waveform of element (a slot), or left them (-1).
    void element_hovered(int element);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rerun();
    void fill_rows();

    CIRCUIT_DATA record_;
    GateDelays delay_values_;
    TimingRun run_;
    bool solved_ = false;
    std::vector<std::string> var_names_;
    QComboBox* from_ = nullptr;
    QComboBox* to_ = nullptr;
    std::array<QSpinBox*, 7> delays_{};
    QLabel* message_ = nullptr;
    QLabel* glitches_ = nullptr;
    WaveformWidget* waveforms_ = nullptr;
};

// The waveforms of a run, drawn with QPainter: a row per signal, its name on
// the left, a high line for 1 and a low line for 0; the steps numbered along
// the bottom; the steps at which a glitching output is off its settled value
// shaded.
class WaveformWidget : public QWidget {
    Q_OBJECT
public:
    explicit WaveformWidget(QWidget* parent = nullptr);
    void set_run(const TimingRun& run);
    const TimingRun& run() const { return run_; }
    // The signal whose row holds y (widget coordinates): an index into the
    // variables then the signals, -1 for none.
    int row_at(double y) const;
    // The slot of the element drawn in row (see row_at), -1 for none.
    int element_of_row(int row) const;
    int hovered_row() const { return hovered_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void element_hovered(int element);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int row_count() const;
    const TimingSignal* signal_of_row(int row) const;
    void hover(int row);

    TimingRun run_;
    int hovered_ = -1;
};

}  // namespace logikon
