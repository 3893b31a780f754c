// The practice part of the simplification window, ΕΞΑΣΚΗΣΗ: loops drawn on
// the map and checked at once, the cover they make judged against the
// minimum without showing it, and a derivation checked line by line.
#pragma once

#include <QString>
#include <QWidget>

#include "logic/boolean_function.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace logikon {

class PracticeMapWidget;

class PracticePanel : public QWidget {
    Q_OBJECT
public:
    explicit PracticePanel(QWidget* parent = nullptr);

    // Practice on f: the map filled, no loops yet. source says where f came
    // from ("ΕΞΟΔΟΣ OUT1", "ΑΣΚΗΣΗ"); expression is the circuit's expression
    // for it, offered as the first line of a derivation (none for an exercise).
    void set_function(const BooleanFunction& f, const QString& source, const QString& expression = {});
    // Puts the circuit's expression in as the derivation's first line.
    void start_from_circuit();
    // Takes every loop away.
    void restart();
    // Checks the derivation box's lines now (it is also checked as it is typed).
    void check_derivation();
    // The messages shown again in the current language.
    void retranslate();

    // The parts, for the tests.
    PracticeMapWidget* map() const { return map_; }
    QLabel* function_label() const { return function_; }
    QLabel* loop_message_label() const { return loop_message_; }
    QLabel* loops_label() const { return loops_; }
    QLabel* cover_label() const { return cover_; }
    QPushButton* restart_button() const { return restart_; }
    QPushButton* from_circuit_button() const { return from_circuit_; }
    QPlainTextEdit* derivation_box() const { return derivation_; }
    QLabel* derivation_result_label() const { return derivation_result_; }

private:
    void loops_changed();

    PracticeMapWidget* map_ = nullptr;
    QLabel* function_ = nullptr;
    QLabel* loop_message_ = nullptr;
    QLabel* loops_ = nullptr;
    QLabel* cover_ = nullptr;
    QPushButton* restart_ = nullptr;
    QPushButton* from_circuit_ = nullptr;
    QString expression_;
    QPlainTextEdit* derivation_ = nullptr;
    QLabel* derivation_result_ = nullptr;
};

}  // namespace logikon
