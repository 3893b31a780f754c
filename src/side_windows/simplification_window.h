// The simplification window ΑΠΛΟΠΟΙΗΣΗ: for the output chosen in a list, its
// minterms and maxterms, the canonical forms, the Karnaugh map, the minimal
// sum of products and product of sums with every equally cheap cover and
// their loops on the map, the worked steps, and "check my answer". It is
// not modal; the main window calls follow() after every change, and the
// window recomputes at once. In exam mode the minimal forms, the loops and
// the steps are never built, and "check my answer" says only whether the
// answer is equivalent.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/circuit_function.h"
#include "logic/minimise.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;

namespace logikon {

class KarnaughMapWidget;
class PracticePanel;

class SimplificationWindow : public QWidget {
    Q_OBJECT
public:
    // A top-level window over parent; its size comes from the settings.
    explicit SimplificationWindow(bool exam, QWidget* parent = nullptr);
    ~SimplificationWindow() override;

    bool exam() const { return exam_; }
    // Where the window goes on a screen whose free area is available: at its
    // right edge, as tall as the area, as wide as remembered but at most
    // MAX_WIDTH_SHARE of the area (at least what it needs), and never into
    // the MAIN_WINDOW_ROOM the main window keeps. A frame rectangle.
    QRect placement(const QRect& available) const;
    // Recomputes every output of record, keeping the output chosen by name;
    // when the circuit cannot be solved the window shows the solver's message.
    void follow(const CIRCUIT_DATA& record);
    // Every text again in the current language: the labels, and the content
    // computed afresh from record; a checked answer is checked again.
    void retranslate(const CIRCUIT_DATA& record);

    // The window's content as plain text in prime notation.
    QString copied_text() const;
    void copy_to_clipboard() const;

    // Shows cover k (0-based) of the sum of products (pos false) or of the
    // product of sums; its loops go on the map. Out-of-range k is ignored.
    void show_cover(bool pos, int k);
    int shown_cover(bool pos) const { return pos ? pos_cover_ : sop_cover_; }
    // Whether the map shows the loops of the product of sums.
    bool map_shows_pos() const { return map_pos_; }
    void set_map_shows_pos(bool pos);
    // Checks the text in the answer box.
    void check_answer();
    // Practice (ΕΞΑΣΚΗΣΗ) in place of the forms: loops drawn on the map of
    // the output chosen, or of an exercise; none in exam mode.
    void set_practising(bool on);
    bool practising() const;
    // ΝΕΑ ΑΣΚΗΣΗ: practice on a generated function of four variables.
    void new_exercise();

    // The parts, for the tests.
    QComboBox* output_list() const { return outputs_; }
    KarnaughMapWidget* map() const { return map_; }
    QLineEdit* answer_box() const { return answer_; }
    QPushButton* check_button() const { return check_; }
    QLabel* verdict_label() const { return verdict_; }
    QLabel* message_label() const { return message_; }
    // The shown cover's text; nullptr in exam mode.
    QLabel* cover_label(bool pos) const { return pos ? pos_text_ : sop_text_; }
    QLabel* cover_count_label(bool pos) const { return pos ? pos_count_ : sop_count_; }
    QPushButton* next_cover_button(bool pos) const { return pos ? pos_next_ : sop_next_; }
    QTextBrowser* steps(bool pos) const { return pos ? pos_steps_ : sop_steps_; }
    // The output shown, when there is one.
    const Minimisation* shown() const;
    // The practice part and its buttons; nullptr in exam mode.
    PracticePanel* practice() const { return practice_; }
    QPushButton* practice_button() const { return practice_button_; }
    // The button beside a form that builds its shown cover; nullptr in exam mode.
    QPushButton* build_cover_button(bool pos) const { return pos ? pos_build_ : sop_build_; }

signals:
    // The shown cover (0-based) of the output numbered output_number, of the
    // product of sums when pos, is to be built as a circuit.
    void cover_build_requested(const logikon::BooleanFunction& function, int output_number, bool pos, int cover);

public:
    QPushButton* new_exercise_button() const { return new_exercise_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    QWidget* build_form(bool pos);
    void output_chosen(int index);
    void fill();
    void update_cover(bool pos);
    void update_map();
    void product_hovered(bool pos, const QString& link);
    void loop_hovered(int loop);
    void prime_hovered(bool pos, const QUrl& link);
    void save_size() const;
    void practise_shown_output();

    bool exam_ = false;
    std::vector<OutputFunction> functions_;
    std::vector<Minimisation> minimised_;
    int chosen_ = -1;
    int current_row_ = -1;
    int sop_cover_ = 0;
    int pos_cover_ = 0;
    bool map_pos_ = false;
    int marked_row_ = -1;

    QComboBox* outputs_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* minterms_ = nullptr;
    QLabel* maxterms_ = nullptr;
    QLabel* canonical_sop_ = nullptr;
    QLabel* canonical_pos_ = nullptr;
    QLabel* current_values_ = nullptr;
    KarnaughMapWidget* map_ = nullptr;
    QLabel* sop_text_ = nullptr;
    QLabel* pos_text_ = nullptr;
    QLabel* sop_cost_ = nullptr;
    QLabel* pos_cost_ = nullptr;
    QLabel* sop_count_ = nullptr;
    QLabel* pos_count_ = nullptr;
    QPushButton* sop_build_ = nullptr;
    QPushButton* pos_build_ = nullptr;
    QPushButton* sop_previous_ = nullptr;
    QPushButton* sop_next_ = nullptr;
    QPushButton* pos_previous_ = nullptr;
    QPushButton* pos_next_ = nullptr;
    QRadioButton* map_sop_ = nullptr;
    QRadioButton* map_pos_button_ = nullptr;
    QTabWidget* steps_tabs_ = nullptr;
    QTextBrowser* sop_steps_ = nullptr;
    QTextBrowser* pos_steps_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QPushButton* check_ = nullptr;
    QLabel* verdict_ = nullptr;
    PracticePanel* practice_ = nullptr;
    QPushButton* practice_button_ = nullptr;
    QPushButton* new_exercise_ = nullptr;
    bool exercise_ = false;  // the practice is on a generated function, not on the output
    CIRCUIT_DATA record_;    // the circuit followed, for its expressions in practice
    uint64_t exercise_seed_ = 0;
};

// The largest share of the screen's width the simplification window takes,
// unless it needs more, and the room it leaves for the main window beside it.
inline constexpr double MAX_WIDTH_SHARE = 0.42;
inline constexpr int MAIN_WINDOW_ROOM = 812;

// "X=0 Y=0 Z=0: ΚΥΚΛΩΜΑ 1, ΕΣΥ 0": the row where an answer differs.
std::string difference_text(uint8_t vars, int row, int circuit_value, int answer_value);
// The answer box's placeholder: "π.χ. " and an example expression that is
// not the function shown (any example when shown is nullptr); empty when
// every example is.
std::string placeholder_example(const BooleanFunction* shown);
// "3 όροι / 6 γράμματα".
std::string cost_text(int terms, int literals);

}  // namespace logikon
