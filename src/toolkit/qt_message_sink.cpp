/*
 * Turns a message request into a modal QMessageBox and the pressed button back into an Answer. The
 * helpers map the icon, the buttons and the line breaks to Qt's forms before the box is built;
 * exec() then blocks until the user responds.
 */
#include "toolkit/qt_message_sink.h"

#include <QMessageBox>

namespace logikon {

namespace {

QMessageBox::Icon box_icon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
    }
    // Reached only by a value outside the cases above, which a cast can produce.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons box_buttons(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The texts break their lines with carriage returns, alone or before a line
// feed; the box breaks at line feeds.
QString box_text(const std::string& text) {
    QString s = QString::fromStdString(text);
    // Pairs go first: were single returns replaced before them, "a\r\nb" would become "a\n\nb",
    // with an extra empty line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

}  // namespace

Answer QtMessageSink::show_message(const std::string& text, Icon icon, Buttons buttons, const std::string& caption) {
    const QString title = QString::fromStdString(caption.empty() ? std::string(PROGRAM_TITLE) : caption);
    QMessageBox box(box_icon(icon), title, box_text(text), box_buttons(buttons), parent_);
    // By default Qt guesses the format, and a text that looks like HTML would lose its tags and
    // line breaks.
    box.setTextFormat(Qt::PlainText);
    const int pressed = box.exec();
    switch (pressed) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            break;
    }
    // Closed without a button: the box's own escape answer.
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
            return Answer::Cancel;
    }
    return Answer::Ok;
}

}  // namespace logikon
