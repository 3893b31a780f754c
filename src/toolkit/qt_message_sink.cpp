#include "toolkit/qt_message_sink.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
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

// The Greek capital on each Latin letter's key of the standard Greek layout
// (A to Z); 0 for Q and W, which carry none.
constexpr char16_t GREEK_ON_LATIN_KEY[26] = {
    u'Α', u'Β', u'Ψ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'Ξ', u'Κ', u'Λ', u'Μ',
    u'Ν', u'Ο', u'Π', 0,    u'Ρ', u'Σ', u'Τ', u'Θ', u'Ω', 0,    u'Χ', u'Υ', u'Ζ',
};

// A Greek capital without its accent (Ά is Α), any other key as it is.
int plain_capital(int key) {
    switch (key) {
        case u'Ά':
            return u'Α';
        case u'Έ':
            return u'Ε';
        case u'Ή':
            return u'Η';
        case u'Ί':
            return u'Ι';
        case u'Ό':
            return u'Ο';
        case u'Ύ':
            return u'Υ';
        case u'Ώ':
            return u'Ω';
        default:
            return key;
    }
}

// The buttons' mnemonics are Greek letters (Ν for Ναι, Χ for Όχι). A box
// answers them by the physical key, as the menus' shortcuts do: under a
// Latin layout the key that carries the Greek letter gives a Latin one, and
// an accented mnemonic (Ά) is the key of its plain letter.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && click_mnemonic(event->key())) {
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool click_mnemonic(int key) {
        int greek = plain_capital(key);
        if (key >= Qt::Key_A && key <= Qt::Key_Z) greek = GREEK_ON_LATIN_KEY[key - Qt::Key_A];
        if (greek == 0) return false;
        for (QAbstractButton* button : buttons()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            if (mnemonic.isEmpty()) continue;
            if (plain_capital(QChar(mnemonic[0].key()).toUpper().unicode()) == greek) {
                button->animateClick();
                return true;
            }
        }
        return false;
    }
};

}  // namespace

Answer QtMessageSink::show_message(const std::string& text, Icon icon, Buttons buttons, const std::string& caption) {
    const QString title = QString::fromStdString(caption.empty() ? std::string(PROGRAM_TITLE) : caption);
    MessageBox box(box_icon(icon), title, box_text(text), box_buttons(buttons), parent_);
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
