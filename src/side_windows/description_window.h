// The circuit as text in a window of its own: each element, where it is,
// what feeds it and its expression, selectable and copyable, for a student
// who cannot see the figure and for a teacher's feedback.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace logikon {

class DescriptionWindow : public QDialog {
    Q_OBJECT
public:
    explicit DescriptionWindow(QWidget* parent = nullptr);
    // Shows the text (lines ended by "\n").
    void show_text(const std::string& text);
    QString text() const;

private:
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace logikon
