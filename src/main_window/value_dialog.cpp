#include "main_window/value_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "raster/image_canvas.h"
#include "texts/texts.h"

namespace logikon {

namespace {

const char* const CAPTION_PREFIX = N_("ΔΥΑΔΙΚΗ ΤΙΜΗ ΤΗΣ ΜΕΤΑΒΛΗΤΗΣ ");
const char* const OPTION_0_CAPTION = " 0";
const char* const OPTION_1_CAPTION = " 1";
const char* const OK_CAPTION = "OK";
const char* const CANCEL_CAPTION = "Cancel";

constexpr int CLIENT_WIDTH = 305;
constexpr int CLIENT_HEIGHT = 115;
// Room the window manager takes in the title bar beside the caption: its
// buttons, the icon and the margins.
constexpr int TITLE_BAR_ROOM = 150;
// Distance of the buttons' left edges from the window's right edge.
constexpr int BUTTON_INSET = 95;

}  // namespace

ValueDialog::ValueDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      state_(state) {
    setObjectName(QStringLiteral("Dialog"));
    const QString caption = QString::fromUtf8(tr_text(CAPTION_PREFIX)) + QString::fromStdString(state.dialog_var_name);
    setWindowTitle(caption);
    // The caption is the only place that names the variable: the window is
    // made wide enough for the title bar to show it whole.
    const int title_width = QFontMetrics(QApplication::font()).horizontalAdvance(caption) + TITLE_BAR_ROOM;
    const int width = std::max(CLIENT_WIDTH, title_width);
    setFixedSize(width, CLIENT_HEIGHT);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(20, 15, 141, 81);

    QFont option_font(QString::fromUtf8(SANS_FACE), 12);
    option_font.setBold(true);
    const char* const captions[2] = {OPTION_0_CAPTION, OPTION_1_CAPTION};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setFont(option_font);
        // The caption stands on the left of the button.
        option->setLayoutDirection(Qt::RightToLeft);
        option->setGeometry(40, 10 + 40 * i, 56, 26);
        options_[i] = option;
    }
    options_[0]->setChecked(true);
    if (state.dialog_value == 1) options_[1]->setChecked(true);

    ok_button_ = new QPushButton(QString::fromUtf8(OK_CAPTION), this);
    ok_button_->setObjectName(QStringLiteral("OKButton"));
    ok_button_->setGeometry(width - BUTTON_INSET, 40, 81, 25);
    ok_button_->setDefault(true);
    cancel_button_ = new QPushButton(QString::fromUtf8(CANCEL_CAPTION), this);
    cancel_button_->setObjectName(QStringLiteral("CancelButton"));
    cancel_button_->setGeometry(width - BUTTON_INSET, 75, 81, 25);

    connect(ok_button_, &QPushButton::clicked, this, &ValueDialog::confirm);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* ValueDialog::option(int value) const {
    return options_[value == 1 ? 1 : 0];
}

void ValueDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_0 || event->key() == Qt::Key_1) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        options_[event->key() == Qt::Key_1 ? 1 : 0]->setChecked(true);
        confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ValueDialog::confirm() {
    state_.dialog_value = options_[1]->isChecked() ? 1 : 0;
    state_.dialog_confirmed = true;
    accept();
}

}  // namespace logikon
