// Exam mode gives no answer away: every text the window produces for a
// circuit (the exported report, the print preview, the simplification
// window's labels, tooltips, placeholder and clipboard text) is searched for
// every minimal form of the function it shows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextBrowser>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "logic/boolean_function.h"
#include "logic/expression_parser.h"
#include "logic/minimise.h"
#include "main_window_fixture.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// OUT1 = ((X'Z)'(YZ')')': the function X'Z+YZ' (rows 1, 2, 3, 6 over X Y Z),
// built of NAND gates, so that no expression of the circuit reads as one of
// its minimal forms.
CIRCUIT_DATA nand_circuit_of_the_common_exercise() {
    CIRCUIT_DATA c;
    const int x = place(c, KIND_X, 0, 0, 0);
    const int y = place(c, KIND_Y, 0, 1, 0);
    const int z = place(c, KIND_Z, 0, 2, 0);
    const int not_x = place(c, KIND_NOT, 1, 0, 0);
    const int not_z = place(c, KIND_NOT, 1, 2, 0);
    const int left = place(c, KIND_NAND, 2, 0, 0);
    const int right = place(c, KIND_NAND, 2, 2, 0);
    const int last = place(c, KIND_NAND, 3, 1, 0);
    const int out = place(c, KIND_OUT, 3, 2, 0);
    wire(c, x, not_x, 0);
    wire(c, z, not_z, 0);
    wire(c, not_x, left, 0);
    wire(c, z, left, 1);
    wire(c, y, right, 0);
    wire(c, not_z, right, 1);
    wire(c, left, last, 0);
    wire(c, right, last, 1);
    wire(c, last, out, 0);
    return c;
}

// Every minimal form: the ones known for this function and whatever the
// minimiser finds (which must be the same).
std::vector<std::string> minimal_forms() {
    std::vector<std::string> forms = {"X'Z+YZ'", "(Y+Z)(X'+Z')"};
    BooleanFunction f;
    f.vars = VAR_X | VAR_Y | VAR_Z;
    f.on = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 6);
    const Minimisation m = minimise(f);
    for (const auto* list : {&m.sop.texts, &m.pos.texts}) forms.insert(forms.end(), list->begin(), list->end());
    return forms;
}

// The text without white space, with typographic apostrophes made plain.
std::string squeezed(std::string text) {
    for (std::size_t at; (at = text.find("’")) != std::string::npos;) text.replace(at, std::string("’").size(), "'");
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') out += c;
    }
    return out;
}

// The forms found in text.
std::vector<std::string> leaked(const std::string& text) {
    const std::string flat = squeezed(text);
    std::vector<std::string> found;
    for (const std::string& form : minimal_forms()) {
        if (flat.find(squeezed(form)) != std::string::npos) found.push_back(form);
    }
    return found;
}

std::string exam_file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExamModeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "logikon-exam-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        state.circuit = nand_circuit_of_the_common_exercise();
        main_window->redraw_canvas();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string pdf_text(const fs::path& pdf) {
        const fs::path txt = dir / "text.txt";
        EXPECT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
        return exam_file_text(txt);
    }

    std::string exported_report_text(const char* name) {
        dialogs.export_answers = {(dir / name).string()};
        item("MENU_EXPORT_REPORT")->trigger();
        return pdf_text(dir / name);
    }

    // The print preview's pages, printed from the preview to a PDF file.
    std::string print_preview_text(const char* name) {
        const fs::path pdf = dir / name;
        runner.actions.push_back([&](QDialog& dialog) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
            auto* widget = dialog.findChild<QPrintPreviewWidget*>();
            if (preview == nullptr || widget == nullptr) return QDialog::Rejected;
            widget->updatePreview();
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            widget->print();
            return QDialog::Rejected;
        });
        item("MENU_PRINT")->trigger();
        EXPECT_TRUE(fs::exists(pdf));
        return pdf_text(pdf);
    }

    // Every text the simplification window shows or would copy.
    std::string simplification_texts() {
        SimplificationWindow* window = main_window->simplification_window();
        std::string all = window->windowTitle().toStdString() + "\n" + window->copied_text().toStdString() + "\n";
        for (QWidget* w : window->findChildren<QWidget*>()) {
            all += w->toolTip().toStdString() + "\n" + w->whatsThis().toStdString() + "\n";
            if (auto* label = qobject_cast<QLabel*>(w)) all += label->text().toStdString() + "\n";
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                all += line->text().toStdString() + "\n" + line->placeholderText().toStdString() + "\n";
            }
            if (auto* browser = qobject_cast<QTextBrowser*>(w)) all += browser->toPlainText().toStdString() + "\n";
            if (auto* button = qobject_cast<QAbstractButton*>(w)) all += button->text().toStdString() + "\n";
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < list->count(); ++i) all += list->itemText(i).toStdString() + "\n";
            }
        }
        return all;
    }

    fs::path dir;
};

// Outside exam mode the report carries the answers, which shows that the
// search finds them where they are.
TEST_F(ExamModeTest, OutsideExamModeTheReportAndThePreviewCarryTheMinimalForms) {
    EXPECT_EQ(leaked(exported_report_text("lysi.pdf")).size(), minimal_forms().size());
    EXPECT_EQ(leaked(print_preview_text("preview.pdf")).size(), minimal_forms().size());
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ExamModeTest, InExamModeNoTextOfTheWindowCarriesAMinimalForm) {
    main_window->set_exam_mode(true);
    EXPECT_NE(main_window->shown_title().toStdString().find("ΕΞΕΤΑΣΗ"), std::string::npos);

    const std::string report = exported_report_text("exam.pdf");
    EXPECT_NE(report.find("OUT1"), std::string::npos) << "the report is there, without answers";
    EXPECT_EQ(leaked(report), std::vector<std::string>{}) << report;
    const std::string preview = print_preview_text("exam-preview.pdf");
    EXPECT_NE(preview.find("OUT1"), std::string::npos);
    EXPECT_EQ(leaked(preview), std::vector<std::string>{}) << preview;

    item("MENU_SIMPLIFY")->trigger();
    ASSERT_NE(main_window->simplification_window(), nullptr);
    EXPECT_TRUE(main_window->simplification_window()->exam());
    const std::string texts = simplification_texts();
    EXPECT_NE(texts.find("Σm(1,2,3,6)"), std::string::npos) << "the window shows the function";
    EXPECT_EQ(leaked(texts), std::vector<std::string>{}) << texts;
    EXPECT_TRUE(sink.messages.empty());
}

// The placeholder is an example, never the answer, in either mode: it
// changes when the function shown is the example's.
TEST(AnswerPlaceholder, IsNeverTheFunctionShown) {
    const ParsedExpression common = parse_expression("X'Z+YZ'");
    const ParsedExpression other = parse_expression("XY+Z'");
    BooleanFunction with_dont_cares = common.function;
    with_dont_cares.on &= static_cast<uint16_t>(~(1u << 6));
    with_dont_cares.dont_care = 1u << 6;
    BooleanFunction anything;  // every row a don't-care: every expression is an answer
    anything.vars = VAR_X | VAR_Y | VAR_Z;
    anything.dont_care = 0xFF;
    EXPECT_EQ(placeholder_example(nullptr), "π.χ. X'Z+YZ'");
    EXPECT_EQ(placeholder_example(&other.function), "π.χ. X'Z+YZ'");
    EXPECT_EQ(placeholder_example(&common.function), "π.χ. XY+Z'");
    EXPECT_EQ(placeholder_example(&with_dont_cares), "π.χ. XY+Z'");
    EXPECT_EQ(placeholder_example(&anything), "");
}

}  // namespace
}  // namespace logikon
