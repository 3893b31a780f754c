// Qt's own parts of the program speak Greek: the standard buttons of the
// message boxes, the labels and buttons of the file dialog, the context
// menus of the text boxes. The test main installs the translation as the
// program does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTreeView>
#include <memory>
#include <set>

#include "main_window/main_window.h"
#include "support/modal_answerer.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"
#include "toolkit/qt_file_dialogs.h"
#include "toolkit/qt_message_sink.h"

namespace logikon {
namespace {

using Texts = std::vector<std::string>;

// The texts of a menu's entries without their shortcut keys, separators
// left out.
Texts entries(QMenu& menu) {
    Texts texts;
    for (QAction* a : menu.actions()) {
        // A QAction's text may carry its shortcut after a tab, so the part before the first tab is
        // kept: "Αντι&γραφή", a tab and "Ctrl+C" give "Αντι&γραφή". The ampersand stays in, so
        // whoever compares these texts also checks which letter is the mnemonic.
        if (!a->isSeparator()) texts.push_back(a->text().section(QLatin1Char('\t'), 0, 0).toStdString());
    }
    return texts;
}

// Every entry's mnemonic letter is its own within the menu.
void expect_distinct_mnemonics(QMenu& menu) {
    QSet<QChar> letters;
    for (QAction* a : menu.actions()) {
        const QString text = a->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // Entries without a mnemonic, separators among them, have nothing to compare. An ampersand
        // at the very end has no letter after it, and text.at(at + 1) would be out of range.
        if (at < 0 || at + 1 >= text.size()) continue;
        // Lower case makes capital and small forms of a letter count as one, since the keyboard
        // does not tell them apart: "&Αναίρεση" gives α, "Ε&πανάληψη" gives π.
        const QChar letter = text.at(at + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
        letters.insert(letter);
    }
}

// Each case brings up a real message box through QtMessageSink. The answerer has to be in place
// before show_message is called, because the box is modal: its buttons are read and the box is
// closed from the callback while that call is still running.
TEST(GreekStandardTexts, MessageBoxButtons) {
    struct Case {
        Buttons buttons;
        Texts texts;  // in the order Yes, No, Cancel, OK as present
    };
    const Case cases[] = {
        {Buttons::YesNoCancel, {"&Ναι", "Ό&χι", "Άκυρο"}},
        {Buttons::YesNo, {"&Ναι", "Ό&χι"}},
        {Buttons::Ok, {"Εντάξει"}},
    };
    for (const Case& c : cases) {
        QtMessageSink sink;
        Texts shown;
        ModalAnswerer answerer([&shown](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            // The order of the texts comes from this list and not from the box, whose button
            // layout differs between platforms. button() returns null for a standard button that
            // the box does not have, so YesNo yields two texts and Ok a single one.
            for (QMessageBox::StandardButton b :
                 {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
                if (QAbstractButton* button = box->button(b)) shown.push_back(button->text().toStdString());
            }
            // Closing the box ends its modal loop and lets show_message return. The result code
            // plays no part in this test, so Cancel serves also for the boxes that have no such
            // button.
            box->done(QMessageBox::Cancel);
        });
        sink.show_message("?", Icon::Information, c.buttons);
        // An ASSERT in the callback leaves only the callback, so the test body checks for itself
        // that a modal window was answered before it compares the texts.
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(shown, c.texts);
    }
}

TEST(GreekStandardTexts, FileDialogLabelsButtonsAndColumns) {
    QtFileDialogs dialogs(nullptr);
    // The open dialog and the save dialog run through the same callback. Only the text of the
    // accepting button is expected to differ between them.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        std::map<std::string, std::string> shown;
        ModalAnswerer answerer([&shown](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // These are the object names that Qt gives the parts of its own widget dialog. A
            // native dialog of the platform has no such children, so the lookups also require that
            // Qt's dialog is the one in use.
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
                ASSERT_NE(label, nullptr) << name;
                shown[name] = label->text().toStdString();
            }
            auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) {
                // Whatever does not have the accept role is filed under "reject", so the map ends
                // up with one text for each side.
                shown[box->buttonRole(button) == QDialogButtonBox::AcceptRole ? "accept" : "reject"] =
                    button->text().toStdString();
            }
            auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(tree, nullptr);
            QAbstractItemModel* model = tree->model();
            // The column titles are taken from the model behind the tree, under keys such as
            // "column 0", so they do not depend on which columns are in view.
            for (int column = 0; column < model->columnCount(); ++column) {
                shown["column " + std::to_string(column)] =
                    model->headerData(column, Qt::Horizontal).toString().toStdString();
            }
            dialog->reject();
        });
        // The callback fills the map and rejects the dialog before this call returns. The path it
        // returns is of no interest here.
        save ? dialogs.choose_save_path() : dialogs.choose_open_path();
        ASSERT_TRUE(answerer.answered());
        // operator[] gives an empty string for a key that was not filled in, so a missing part
        // fails its comparison here and does not throw.
        EXPECT_EQ(shown["lookInLabel"], "Αναζήτηση σε:");
        EXPECT_EQ(shown["fileNameLabel"], "Ό&νομα αρχείου:");
        EXPECT_EQ(shown["fileTypeLabel"], "Αρχεία τύπου:");
        EXPECT_EQ(shown["accept"], save ? "&Αποθήκευση" : "&Άνοιγμα");
        EXPECT_EQ(shown["reject"], "Άκυρο");
        EXPECT_EQ(shown["column 0"], "Όνομα");
        EXPECT_EQ(shown["column 1"], "Μέγεθος");
        EXPECT_EQ(shown["column 2"], "Τύπος");
        EXPECT_EQ(shown["column 3"], "Ημερομηνία τροποποίησης");
    }
}

TEST(GreekStandardTexts, PrintPreview) {
    // The preview is built but never executed: its title and actions exist once the constructor
    // has run, so no modal loop and no answerer are needed.
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    EXPECT_EQ(preview.windowTitle().toStdString(), "Προεπισκόπηση εκτύπωσης");
    // A set drops repeated texts, so count() below is 1 when a text is present and 0 when it is
    // not, however many actions share it.
    std::set<std::string> actions;
    for (QAction* a : preview.findChildren<QAction*>()) actions.insert(a->text().toStdString());
    for (const char* text : {"Επόμενη σελίδα", "Προηγούμενη σελίδα", "Προσαρμογή στο πλάτος", "Μεγέθυνση", "Σμίκρυνση",
                             "Κατακόρυφος προσανατολισμός", "Εκτύπωση", "Διαμόρφωση σελίδας"}) {
        EXPECT_EQ(actions.count(text), 1u) << text;
    }
}

TEST(GreekStandardTexts, TextBoxContextMenus) {
    const Texts editable = {"&Αναίρεση",   "Ε&πανάληψη", "Απο&κοπή",    "Αντι&γραφή",
                            "&Επικόλληση", "Διαγραφή",   "Επιλογή όλων"};
    QLineEdit line;
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr. It is
    // declared after its text box, so the menu is destroyed first.
    std::unique_ptr<QMenu> line_menu(line.createStandardContextMenu());
    Texts line_entries = entries(*line_menu);
    // An editable line may also offer the Unicode control characters.
    if (line_entries.size() == editable.size() + 1) {
        // Just one surplus entry, eight against the seven expected, is taken for this one. A menu
        // of any other length fails the comparison below.
        EXPECT_EQ(line_entries.back(), "Εισαγωγή χαρακτήρα ελέγχου Unicode");
        line_entries.pop_back();
    }
    EXPECT_EQ(line_entries, editable);
    expect_distinct_mnemonics(*line_menu);

    QPlainTextEdit text;
    std::unique_ptr<QMenu> text_menu(text.createStandardContextMenu());
    Texts text_entries = entries(*text_menu);
    if (text_entries.size() == editable.size() + 1) text_entries.pop_back();
    EXPECT_EQ(text_entries, editable);
    expect_distinct_mnemonics(*text_menu);

    // The main window's result box is read-only: copy and select all.
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs file_dialogs;
    MainWindow window(state, sink, runner, file_dialogs);
    window.solve();
    std::unique_ptr<QMenu> result_menu(window.result_box()->createStandardContextMenu());
    // The parentheses around Texts{...} are needed: the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(entries(*result_menu), (Texts{"Αντι&γραφή", "Επιλογή όλων"}));
}

}  // namespace
}  // namespace logikon
