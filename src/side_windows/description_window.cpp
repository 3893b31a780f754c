/*
 * Builds a dialog around one read-only text box: show_text fills it, text() reads it back, and the
 * copy button sends that same text to the clipboard.
 */
#include "side_windows/description_window.h"
#include "texts/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace logikon {

namespace {
const char* const DESCRIPTION_CAPTION = N_("ΠΕΡΙΓΡΑΦΗ ΚΥΚΛΩΜΑΤΟΣ");
const char* const COPY_CAPTION = N_("ΑΝΤΙΓΡΑΦΗ");
const char* const CLOSE_CAPTION = N_("ΚΛΕΙΣΙΜΟ");
}  // namespace

DescriptionWindow::DescriptionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("description_window"));
    setWindowTitle(QString::fromUtf8(tr_text(DESCRIPTION_CAPTION)));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("description_text"));
    text_->setReadOnly(true);
    text_->setAccessibleName(QString::fromUtf8(tr_text(DESCRIPTION_CAPTION)));
    auto* copy = new QPushButton(QString::fromUtf8(tr_text(COPY_CAPTION)), this);
    copy->setObjectName(QStringLiteral("description_copy"));
    // Reads the box at the moment of the click, so the copy is whatever show_text last put there,
    // and the whole text even when only part of it is selected.
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(text()); });
    auto* close = new QPushButton(QString::fromUtf8(tr_text(CLOSE_CAPTION)), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Created without a parent; addLayout below hands it to the dialog's layout, which then owns
    // it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(720, 420);
}

// Replaces the earlier text instead of adding to it. The string is taken as UTF-8.
void DescriptionWindow::show_text(const std::string& text) {
    text_->setPlainText(QString::fromStdString(text));
}

QString DescriptionWindow::text() const {
    return text_->toPlainText();
}

}  // namespace logikon
