// logikon-cli report: the worksheet PDF read back with poppler's tools.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/solver.h"
#include "circuit/truth_table.h"
#include "cli_fixture.h"
#include "support/circuit_builder.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// Runs of white space made one space, none at the ends.
std::string collapsed(const std::string& s) {
    // Extraction with >> takes blanks, tabs, line ends and form feeds alike as separators, so "  X
    // Y " becomes "X Y" and a line of blanks becomes the empty string. Texts looked for in
    // collapsed lines must be collapsed too.
    std::istringstream in(s);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Used where a text may be broken over lines or pages: with line ends and form feeds gone, both
// the page's text and the wanted text become one run, so "AND1 -> XY" is looked for as "AND1->XY"
// wherever the line was broken.
std::string without_spaces(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f') out += c;
    }
    return out;
}

// X and Y into NAND1, NAND1 into OUT1: the minimal forms (both X'+Y')
// appear nowhere else in the report.
CIRCUIT_DATA nand_circuit() {
    return two_input_circuit(KIND_NAND);
}

// Runs the command in process and reads the PDF back with poppler's tools. The helpers leave
// report.txt and info.txt in the test's folder and overwrite them at each call, so each result is
// read before the next call.
class ReportCommand : public CliFolderTest {
protected:
    // The report's text as pdftotext lays it out, one string per line.
    std::vector<std::string> text_lines(const fs::path& pdf) {
        const fs::path txt = dir / "report.txt";
        // An EXPECT, since gtest's ASSERT cannot be used in a function that returns a value; a
        // failed tool marks the test as failed and the reading goes on.
        EXPECT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
        std::vector<std::string> lines;
        std::istringstream in(slurp(txt));
        std::string line;
        while (std::getline(in, line)) lines.push_back(collapsed(line));
        return lines;
    }
    // The page count from pdfinfo's "Pages:" line; stoi skips the blanks between the colon and the
    // number. Without such a line the result is 0, which fails both the exact check and the "at
    // least two" check of the caller.
    int pages(const fs::path& pdf) {
        const fs::path info = dir / "info.txt";
        EXPECT_EQ(std::system(("pdfinfo '" + pdf.string() + "' >'" + info.string() + "'").c_str()), 0);
        std::istringstream in(slurp(info));
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
        }
        return 0;
    }
    // The wanted text may be any part of a line, because pdftotext -layout puts things that stand
    // side by side on the page, such as a form and the map, into one line.
    static bool has_line(const std::vector<std::string>& lines, const std::string& wanted) {
        for (const std::string& l : lines) {
            if (l == wanted || l.find(wanted) != std::string::npos) return true;
        }
        return false;
    }
};

// The expected text comes from the solve and table commands run on the same circuit file, not from
// fixed strings, so the same checks serve a circuit of one page and one of several.
TEST_F(ReportCommand, TheReportHoldsEveryLabelExpressionAndRow) {
    struct Case {
        const char* name;
        CIRCUIT_DATA circuit;
        // The exact number of pages, or 0 for a report that must take at least two.
        int pages;
    };
    const Case cases[] = {
        {"typical.KYK", typical_circuit(), 1},
        {"nand.KYK", nand_circuit(), 1},
        {"worst.KYK", worst_case_circuit(), 0},  // several pages
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string circuit = save_in_folder(k.name, k.circuit);
        const fs::path pdf = dir / "report.pdf";
        const CliResult r = run_captured({"report", circuit, pdf.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = text_lines(pdf);
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        // Two views of the same text: the lines, for headings and table rows that must stand on
        // one line, and this run without spaces, for expressions that may wrap.
        const std::string flat = without_spaces(all);
        if (k.pages > 0) {
            EXPECT_EQ(pages(pdf), k.pages);
        } else {
            EXPECT_GE(pages(pdf), 2);
        }
        for (const char* heading : {"ΚΥΚΛΩΜΑ", "ΕΚΦΡΑΣΕΙΣ", "ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ", "ΧΑΡΤΗΣ KARNAUGH",
                                    "ΕΛΑΧΙΣΤΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ", "ΕΛΑΧΙΣΤΟ ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ"}) {
            EXPECT_TRUE(has_line(lines, heading)) << heading;
        }
        EXPECT_TRUE(has_line(lines, k.name));
        // Every result line (long ones wrap), every label of the picture.
        CIRCUIT_DATA solved = k.circuit;
        RecordingSink sink;
        solve_circuit(solved, sink);
        std::istringstream result(run_captured({"solve", circuit}).out);
        std::string line;
        // Counted so that an empty output of solve, which would skip the loop and its checks,
        // fails the test.
        int results = 0;
        while (std::getline(result, line)) {
            ++results;
            EXPECT_NE(flat.find(without_spaces(line)), std::string::npos) << line;
            // The label is what stands before the first blank; a line without a blank is taken
            // whole.
            const std::string label = line.substr(0, line.find(' '));
            EXPECT_NE(flat.find(label), std::string::npos) << label;
        }
        EXPECT_GT(results, 0);
        // Every row of the table, the variables' values and then the outputs'.
        std::istringstream table(run_captured({"table", circuit}).out);
        // The first line is the table's heading. The bar between variables and outputs is cut out
        // before collapsing, so a row such as "0 1 | 1" is looked for as "0 1 1". Each line needs
        // its bar: without one, find gives npos, npos + 1 wraps to 0, and the line would be joined
        // to itself.
        std::getline(table, line);
        EXPECT_TRUE(has_line(lines, collapsed(line.substr(0, line.find('|')) + line.substr(line.find('|') + 1))));
        while (std::getline(table, line)) {
            const std::string row = collapsed(line.substr(0, line.find('|')) + line.substr(line.find('|') + 1));
            EXPECT_TRUE(has_line(lines, row)) << row;
        }
        expect_fonts_embedded(pdf, dir / "fonts.txt");
        // Poppler draws every page.
        ASSERT_EQ(std::system(("pdftoppm -r 40 -png '" + pdf.string() + "' '" + (dir / "page").string() + "'").c_str()),
                  0);
        // pdftoppm pads the page number to the width of the page count, so the first page is
        // page-1.png up to nine pages and page-01.png from ten. An A4 page, 210 by 297 mm, comes
        // to 331 by 468 pixels at the 40 dots per inch asked for above.
        const QImage first(QString::fromStdString((dir / (pages(pdf) > 9 ? "page-01.png" : "page-1.png")).string()));
        EXPECT_EQ(first.size(), QSize(331, 468));
    }
}

// X and Y into AND1 and XOR1, into OUT1 and OUT2.
CIRCUIT_DATA and_and_xor() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    s.out_of(s.gate(KIND_AND, x, y));
    const int out2 = s.out_of(s.gate(KIND_XOR, x, y));
    // out_of gives back the slot of the output it adds; setting the number there makes the second
    // output OUT2.
    s.c.elem_number[out2] = 2;
    return s.c;
}

// Lines of the text that hold digits only (the truth table's rows, the
// map's labels): how many digits the longest has.
std::size_t longest_digit_line(const std::vector<std::string>& lines) {
    // Tells whether the table shows the outputs' values without knowing where on the page it lies.
    // For two variables and two outputs the row X=1, Y=1 reads "1 1 1 0" and counts 4; with the
    // outputs left blank it reads "1 1" and counts 2. Lines with any other character are passed
    // over, and the result is 0 when no line is left.
    std::size_t longest = 0;
    for (const std::string& l : lines) {
        if (l.empty() || l.find_first_not_of("01 ") != std::string::npos) continue;
        longest = std::max<std::size_t>(longest, without_spaces(l).size());
    }
    return longest;
}

// Every answer must be on the full report and off the plain worksheet; each --keep then brings
// back its own kind and no other. The texts are searched as substrings of the whole page, so an
// absent "XY" may not turn up even inside a heading or a label.
TEST_F(ReportCommand, AWorksheetGivesNoAnswerButWhatItIsToldToKeep) {
    const std::string circuit = save_in_folder("two.KYK", and_and_xor());
    const fs::path pdf = dir / "sheet.pdf";
    // The answers: the expressions, the minimal forms, the canonical lists.
    const std::vector<std::string> answers = {"XY", "X'Y+XY'", "XY'+X'Y", "Σm", "ΠM", "(X+Y)(X'+Y')"};
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> present, absent;
        std::size_t table_digits;  // the widest row of digits: 4 with the outputs' values, 2 without
    };
    // Both orders of the XOR are among the answers because the gate's expression reads XY'+X'Y
    // while the minimal form reads X'Y+XY'. The AND is 1 in row 3 alone, which gives Σm(3) and
    // ΠM(0,1,2). The last case also tries the --keep=VALUE spelling with two kinds in one list.
    const Case cases[] = {
        {{}, answers, {"ΟΝΟΜΑ"}, 4},
        {{"--no-answers"}, {"ΟΝΟΜΑ:", "ΤΜΗΜΑ:", "ΗΜΕΡΟΜΗΝΙΑ:", "AND1 ->", "XOR1 ->", "ΧΑΡΤΗΣ KARNAUGH"}, answers, 2},
        {{"--no-answers", "--keep", "table"}, {"ΟΝΟΜΑ:"}, answers, 4},
        {{"--no-answers", "--keep", "expressions"}, {"AND1 -> XY", "XOR1 -> XY'+X'Y"}, {"Σm", "ΠM", "(X+Y)(X'+Y')"}, 2},
        {{"--no-answers", "--keep=canonical,expressions"}, {"Σm(3)", "ΠM(0,1,2)", "XY"}, {"(X+Y)(X'+Y')"}, 2},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args = {"report"};
        args.insert(args.end(), k.options.begin(), k.options.end());
        // The circuit and the output come after the options. Each case writes the same sheet.pdf
        // over the one before, so a sheet must be read before the next run.
        args.insert(args.end(), {circuit, pdf.string()});
        SCOPED_TRACE(testing::PrintToString(k.options));
        const CliResult r = run_captured(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = text_lines(pdf);
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        for (const std::string& text : k.present) EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
        for (const std::string& text : k.absent) EXPECT_EQ(all.find(text), std::string::npos) << text << "\n" << all;
        // Catches what the text searches cannot: output values left in, or missing from, the truth
        // table, which are mere digits.
        EXPECT_EQ(longest_digit_line(lines), k.table_digits) << all;
    }
}

// The pixels of the first loop's colour (the input ports' red is near it)
// on the first page, drawn by poppler.
int loop_coloured_pixels(const fs::path& pdf, const fs::path& stem) {
    // Only page 1 is drawn, as stem-1.png. If the picture cannot be loaded the image is null, its
    // height is 0 and the count comes out as 0.
    EXPECT_EQ(std::system(("pdftoppm -r 60 -png -f 1 -l 1 '" + pdf.string() + "' '" + stem.string() + "'").c_str()), 0);
    QImage page(QString::fromStdString(stem.string() + "-1.png"));
    page = page.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Strong red only: (200, 40, 40) counts, while a loop's edge blended with the white
            // paper, such as (255, 128, 128), does not.
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++count;
        }
    }
    return count;
}

TEST_F(ReportCommand, TheAnswerSheetsMapShowsTheLoopsAndTheWorksheetsNone) {
    const std::string circuit = save_in_folder("two.KYK", and_and_xor());
    const fs::path pdf = dir / "sheet.pdf";
    ASSERT_EQ(run_captured({"report", circuit, pdf.string()}).status, 0);
    // Counted before the next report is written, since both go to the same PDF. The worksheet's
    // count is the baseline, not 0, because the input ports are drawn in a red that passes the
    // same test; the loops must add more than 30 pixels to it.
    const int answers = loop_coloured_pixels(pdf, dir / "answers");
    ASSERT_EQ(run_captured({"report", "--no-answers", circuit, pdf.string()}).status, 0);
    const int worksheet = loop_coloured_pixels(pdf, dir / "worksheet");
    // One loop round the cell of XY and one round each cell of the XOR.
    EXPECT_GT(answers, worksheet + 30) << answers << " " << worksheet;
}

// --exercise and --assignment each take the place of the circuit file, so the output is the only
// plain argument. The last part gives combinations the command refuses.
TEST_F(ReportCommand, AnExerciseLineAndAnAssignmentMakeSheetsOfTheirOwn) {
    const fs::path pdf = dir / "sheet.pdf";
    // Rows 1 and 3 join to X'Z, rows 2 and 6 to YZ', so X'Z+YZ' is the answer this worksheet must
    // hide.
    ASSERT_EQ(run_captured({"report", "--no-answers", "--exercise", "m(1,2,3,6)+d(4,5)/XYZ", pdf.string()}).status, 0);
    std::string all;
    for (const std::string& l : text_lines(pdf)) all += l + "\n";
    for (const char* text : {"ΑΣΚΗΣΗ", "Σm(1,2,3,6) + d(4,5)", "ΧΑΡΤΗΣ KARNAUGH", "ΟΝΟΜΑ:"}) {
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    }
    EXPECT_EQ(all.find("X'Z+YZ'"), std::string::npos) << all;
    // The same exercise without --no-answers must show the form, which proves that the search
    // above would have found it had it been printed.
    ASSERT_EQ(run_captured({"report", "--exercise", "m(1,2,3,6)+d(4,5)/XYZ", pdf.string()}).status, 0);
    all.clear();
    for (const std::string& l : text_lines(pdf)) all += l + "\n";
    EXPECT_NE(all.find("X'Z+YZ'"), std::string::npos) << all;

    const std::string task = (dir / "task.KYKA").string();
    const std::string start = save_in_folder("start.KYK", and_and_xor());
    // The expected formula is the same X'Z+YZ', so the sheet's text can be searched for a leaked
    // answer. The points and the gate list return in Greek on the sheet: "OR:1" becomes "OR έως
    // 1", at most one OR gate.
    ASSERT_EQ(run_captured({"assignment", "new", "--title", "Άσκηση 3", "--text", "Σχεδιάστε το κύκλωμα.", "--expect",
                            "OUT1=X'Z+YZ'", "--points", "2", "--gates", "AND,OR:1,NOT", "--start", start, task})
                  .status,
              0);
    // No --no-answers here: an assignment's sheet has the name field and leaves out the expected
    // formula by itself.
    ASSERT_EQ(run_captured({"report", "--assignment", task, pdf.string()}).status, 0);
    all.clear();
    for (const std::string& l : text_lines(pdf)) all += l + "\n";
    for (const char* text : {"Άσκηση 3", "Σχεδιάστε το κύκλωμα.", "ΕΞΟΔΟΙ: OUT1 (2 μονάδες)",
                             "ΕΠΙΤΡΕΠΟΜΕΝΕΣ ΠΥΛΕΣ: AND, OR έως 1, NOT", "ΚΥΚΛΩΜΑ", "ΟΝΟΜΑ:"}) {
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    }
    EXPECT_EQ(all.find("X'Z+YZ'"), std::string::npos) << all;

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Columns count from 1: in m(1,9)/XYZ the 9 is the fifth character, and three variables have
    // rows 0 to 7 only.
    const Case cases[] = {
        {{"--exercise", "m(1,9)/XYZ", pdf.string()},
         "logikon-cli report: --exercise \"m(1,9)/XYZ\": column 5: minterm 9 is not a row of XYZ (0 to 7)"},
        {{"--keep", "table", start, pdf.string()}, "logikon-cli report: --keep goes with --no-answers"},
        {{"--no-answers", "--keep", "maps", start, pdf.string()},
         "logikon-cli report: --keep takes table, expressions or canonical"},
        {{"--assignment", task, start, pdf.string()},
         "logikon-cli report: give a circuit file, --exercise or --assignment"},
        {{"--assignment", start, pdf.string()},
         "logikon-cli report: " + start + ": not a LOGIKON assignment (its first line is not LOGIKON-ASSIGNMENT 1)"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args = {"report"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const CliResult r = run_captured(args);
        EXPECT_EQ(r.status, 2) << k.err;
        // Only the first line is compared, so these cases say nothing about any text that follows
        // it.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), k.err);
    }
}

TEST_F(ReportCommand, FailuresExitWithTheirStatusAndWriteNothing) {
    const std::string good = save_in_folder("nand.KYK", nand_circuit());
    const std::string as_pdf = save_in_folder("circuit.pdf", nand_circuit());
    CIRCUIT_DATA unwired = nand_circuit();
    // Cuts the second input of the gate in slot 0, NAND1, so the circuit can be read but has no
    // truth table.
    unwired.link_in[0][1] = -1;
    const std::string broken = save_in_folder("unwired.KYK", unwired);
    const std::string pdf = (dir / "out.pdf").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Status 2 stands for a command line or a circuit file that cannot be taken, status 1 for a
    // circuit that was read but whose report cannot be made or written.
    const Case cases[] = {
        {"no output", {"report", good}, 2, "usage: logikon-cli report"},
        {"not a PDF", {"report", good, (dir / "out.png").string()}, 2, "must end in .pdf"},
        {"unknown option", {"report", "--answers", good, pdf}, 2, "unknown option '--answers'"},
        {"unreadable circuit", {"report", (dir / "none.KYK").string(), pdf}, 2, MSG_FILE_UNREADABLE},
        {"the circuit file itself", {"report", as_pdf, as_pdf}, 1, "would replace the circuit file"},
        {"no table", {"report", broken, pdf}, 1, std::string(MSG_PROBLEM_AT) + "NAND1"},
        {"unwritable", {"report", good, (dir / "no-folder" / "out.pdf").string()}, 1, "cannot write"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const CliResult r = run_captured(k.args);
        EXPECT_EQ(r.status, k.status);
        EXPECT_NE(r.err.find(k.err), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(pdf));
        // Both files were saved from the same circuit, so equal bytes show that circuit.pdf, which
        // one case names as its own output, still holds the circuit.
        EXPECT_EQ(slurp(as_pdf), slurp(good));
    }
}

// A word of the PDF's text and where it lies, in points.
struct PlacedWord {
    // y grows down the page, so a smaller y_min is higher up.
    double x_min, y_min, x_max;
    std::string text;
};

// The words pdftotext -bbox finds in the PDF, in its order.
std::vector<PlacedWord> placed_words(const fs::path& pdf, const fs::path& scratch) {
    EXPECT_EQ(std::system(("pdftotext -bbox '" + pdf.string() + "' '" + scratch.string() + "'").c_str()), 0);
    const std::string html = slurp(scratch);
    std::vector<PlacedWord> words;
    // Skips the name and the two characters =" after it, 6 characters for xMin; stod then stops at
    // the closing quote. The attribute has to be in the tag, as a failed find is not caught here.
    const auto attribute = [](const std::string& tag, const std::string& name) {
        const std::size_t at = tag.find(name + "=\"");
        return std::stod(tag.substr(at + name.size() + 2));
    };
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const std::size_t open_end = html.find('>', at);
        const std::size_t close = html.find("</word>", open_end);
        const std::string tag = html.substr(at, open_end - at);
        std::string text = html.substr(open_end + 1, close - open_end - 1);
        // Negated variables carry an apostrophe, which may arrive as the six-character entity:
        // "X&apos;Y" becomes "X'Y". Other entities stay as they are.
        for (std::size_t q; (q = text.find("&apos;")) != std::string::npos;) text.replace(q, 6, "'");
        words.push_back({attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"), text});
    }
    return words;
}

// The parity of W X Y Z has a minimal sum of eight products and a product of
// eight sums, each wider than the room beside the Karnaugh map: they go on
// over more lines, broken between terms, and no part of them lies under the
// map, where it could not be read.
TEST_F(ReportCommand, ALongMinimalFormGoesOnOverLinesBesideTheMap) {
    CircuitSketch s;
    const int w = s.add(KIND_W);
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    // The output is 1 in the eight rows with an odd number of ones. Two such rows differ in at
    // least two variables, so no two of them merge, and every product keeps all four literals; the
    // zeros give eight full sums in the same way.
    s.out_of(s.gate(KIND_XOR, s.gate(KIND_XOR, w, x), s.gate(KIND_XOR, y, z)));
    const std::string circuit = save_in_folder("parity.KYK", s.c);
    const fs::path pdf = dir / "parity.pdf";
    ASSERT_EQ(run_captured({"report", circuit, pdf.string()}).status, 0);

    const std::vector<PlacedWord> words = placed_words(pdf, dir / "words.html");
    const auto find = [&](const std::string& text) {
        return std::find_if(words.begin(), words.end(), [&](const PlacedWord& wd) { return wd.text == text; });
    };
    const auto map_corner = find("WX\\YZ");
    const auto block = find("ΕΛΑΧΙΣΤΟΡΟΙ");
    // Both words must be found before the loop below reads through the iterators.
    ASSERT_NE(map_corner, words.end());
    ASSERT_NE(block, words.end());
    std::string forms;
    int lines = 0;
    for (const PlacedWord& wd : words) {
        // Below the heading word, the words with a plus sign are the pieces of the two forms. A
        // piece that was a single product, with no plus in it, would be passed over here and
        // missed in the comparison of the joined text.
        if (wd.y_min < block->y_min || wd.text.find('+') == std::string::npos) continue;
        // A piece must end at or before the left edge of the map's corner label.
        EXPECT_LE(wd.x_max, map_corner->x_min) << wd.text;
        forms += wd.text;
        ++lines;
    }
    // The pieces joined in order must give both forms whole, so no term is lost, repeated or cut
    // at a line break.
    EXPECT_EQ(forms,
              "W'X'Y'Z+W'X'YZ'+W'XY'Z'+W'XYZ+WX'Y'Z'+WX'YZ+WXY'Z+WXYZ'"
              "(W+X+Y+Z)(W+X+Y'+Z')(W+X'+Y+Z')(W+X'+Y'+Z)(W'+X+Y+Z')(W'+X+Y'+Z)(W'+X'+Y+Z)(W'+X'+Y'+Z')");
    // Four lines are two for each form.
    EXPECT_GE(lines, 4);
}

}  // namespace
}  // namespace logikon
