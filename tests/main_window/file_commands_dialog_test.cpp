// The real circuit file dialog, answered by a timer that finds it as the
// active modal window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <set>
#include <string>

#include "toolkit/qt_file_dialogs.h"

namespace logikon {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// Polls for the modal file dialog and runs step on it until step returns
// true (it has accepted or rejected the dialog). Any message box that comes
// up is counted and closed. Gives up after a bounded wait, rejecting
// whatever modal window is still up, so that no later test gets its answer.
// Lives as long as the call that shows the dialog.
class FileDialogDriver {
public:
    using Step = std::function<bool(QFileDialog&)>;

    explicit FileDialogDriver(Step step) : step_(std::move(step)) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(10);
    }

    bool gave_up = false;
    int message_boxes = 0;

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock_.elapsed() > TIMEOUT_MS) {
            gave_up = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++message_boxes;
            box->done(QMessageBox::No);
            return;
        }
        // Once answered, the dialog is only watched: if it stays up, the
        // deadline closes it.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !answered_) answered_ = step_(*dialog);
    }

    static constexpr qint64 TIMEOUT_MS = 10000;
    Step step_;
    bool answered_ = false;
    QTimer timer_;
    QElapsedTimer clock_;
};

// As the dialog's own button does: QFileDialog checks the typed name first.
void press_accept(QFileDialog& dialog) {
    static_cast<QDialog&>(dialog).accept();
}

// Types into the name box as the student does (selectFile leaves the box
// alone while it has the focus).
bool type_name(QFileDialog& dialog, const char* name) {
    auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!box) return false;
    box->setText(QString::fromUtf8(name));
    return true;
}

// Names the dialog shows in its current folder.
std::set<std::string> listed_names(QFileDialog& dialog) {
    std::set<std::string> names;
    auto* view = dialog.findChild<QListView*>("listView");
    if (!view || !view->model()) return names;
    const QAbstractItemModel& model = *view->model();
    for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
        names.insert(model.index(row, 0, view->rootIndex()).data().toString().toStdString());
    }
    return names;
}

class CircuitFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"a.kyk", "b.KyK", "c.KYK", "d.txt", "e.KYK.bak", "circuit.KYK", "task.kyka"}) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    }

    std::string in_folder(const char* name) const { return folder.filePath(name).toStdString(); }

    // Goes to the folder, then types name and accepts.
    FileDialogDriver::Step type_and_accept(const char* name) {
        return [this, name](QFileDialog& dialog) {
            dialog.setDirectory(folder.path());
            EXPECT_TRUE(type_name(dialog, name));
            press_accept(dialog);
            return true;
        };
    }

    QTemporaryDir folder;
    QtFileDialogs dialogs{nullptr};
};

TEST_F(CircuitFileDialogTest, OffersOneFilterThatListsKykInAnyCase) {
    QStringList filters;
    std::set<std::string> names;
    FileDialogDriver driver([&](QFileDialog& dialog) {
        if (filters.isEmpty()) {
            filters = dialog.nameFilters();
            dialog.setDirectory(folder.path());
        }
        // The folder is read in the background: wait until the circuits show.
        names = listed_names(dialog);
        if (!names.count("a.kyk") || !names.count("b.KyK") || !names.count("c.KYK")) return false;
        EXPECT_TRUE(type_name(dialog, "b.KyK"));
        press_accept(dialog);
        return true;
    });

    const auto chosen = dialogs.choose_open_path();

    ASSERT_FALSE(driver.gave_up) << "the dialog never listed the circuits";
    // Assignments are listed beside the circuits.
    EXPECT_THAT(filters, ElementsAre("DATA GATE (*.KYK *.KYKA)"));
    EXPECT_EQ(names, (std::set<std::string>{"a.kyk", "b.KyK", "c.KYK", "circuit.KYK", "sub", "task.kyka"}));
    EXPECT_THAT(chosen, Optional(in_folder("b.KyK")));
}

// The command adds the extension and asks before replacing a file, so the
// dialog takes any name as typed and asks nothing itself.
TEST_F(CircuitFileDialogTest, ReturnsTheTypedNameAsItStands) {
    struct Case {
        const char* label;
        bool save;
        const char* typed;
    };
    const Case cases[] = {
        {"open, name without extension", false, "circuit"},
        {"open, no such file", false, "nothing.KYK"},
        {"save, new name", true, "fresh"},
        {"save over an existing file", true, "a.kyk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileDialogDriver driver(type_and_accept(c.typed));
        const auto chosen = c.save ? dialogs.choose_save_path() : dialogs.choose_open_path();
        ASSERT_FALSE(driver.gave_up);
        EXPECT_EQ(driver.message_boxes, 0);
        EXPECT_THAT(chosen, Optional(in_folder(c.typed)));
    }
}

TEST_F(CircuitFileDialogTest, CancelGivesNoPath) {
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        FileDialogDriver driver([](QFileDialog& dialog) {
            dialog.reject();
            return true;
        });
        const auto chosen = save ? dialogs.choose_save_path() : dialogs.choose_open_path();
        ASSERT_FALSE(driver.gave_up);
        EXPECT_EQ(chosen, std::nullopt);
    }
}

}  // namespace
}  // namespace logikon
