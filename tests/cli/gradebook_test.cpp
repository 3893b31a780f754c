// The teacher's workflow on the command line: assignment files, grading by
// them, the gradebook read back by Python's csv and json modules, and the
// grading fixes a class folder shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/grade_files.h"
#include "cli/grade_report.h"
#include "cli_fixture.h"
#include "files/assignment_file.h"
#include "files/kyk_file.h"
#include "support/circuit_sketch.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// X'Z + YZ' from NOT, AND and OR; with an XOR of X and Y that feeds nothing
// when with_unused_xor.
CIRCUIT_DATA answer(bool with_unused_xor = false) {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    s.out_of(s.gate(KIND_OR, s.gate(KIND_AND, s.gate(KIND_NOT, x), z), s.gate(KIND_AND, y, s.gate(KIND_NOT, z))));
    // Its output is wired to nothing, so reports name it as "unused: XOR1" and leave it out of the
    // gate count and out of the check for allowed kinds.
    if (with_unused_xor) s.gate(KIND_XOR, x, y);
    return s.c;
}

// OUT1 = X + Z, Y placed: wrong on rows 2, 4, 5 and 7 of X'Z+YZ'.
CIRCUIT_DATA wrong_answer() {
    CircuitSketch s;
    // X+Z is 1 on rows 1, 3, 4, 5, 6 and 7 while the target is 1 on 1, 2, 3 and 6. The mistakes go
    // both ways: a 0 for a 1 on row 2 and a 1 for a 0 on rows 4, 5 and 7.
    s.out_of(s.gate(KIND_OR, s.add(KIND_X), s.add(KIND_Z)));
    s.add(KIND_Y);
    return s.c;
}

constexpr const char* TARGET = "OUT1=X'Z+YZ'";
// Ζωή in windows-1253: a file name that is not UTF-8.
const std::string CP1253_NAME = "\xC6\xF9\xDE.KYK";
// A comma, quotes, a space and Greek letters in one name, so that the writers have to quote and
// escape properly for Python to read it back.
const std::string ODD_NAME = "Νίκος, \"Β2\".KYK";

// Four answers, of which bob's alone is wrong. In byte order of the names the windows-1253 one,
// starting with 0xC6, comes before the UTF-8 Greek one, starting with 0xCE, and the scripts below
// pick rows by that order.
class Gradebook : public CliFolderTest {
protected:
    void SetUp() override {
        CliFolderTest::SetUp();
        fs::create_directory(dir / "class");
        save_in_folder("class/anna.KYK", answer());
        save_in_folder("class/bob.KYK", wrong_answer());
        save_in_folder("class/" + CP1253_NAME, answer(true));
        save_in_folder("class/" + ODD_NAME, answer());
        folder = (dir / "class").string();
    }

    std::string write_text(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs a Python script on the file; its standard output.
    std::string python(const std::string& script, const std::string& file) {
        // The script and its output have fixed names, so each call overwrites those of the call
        // before.
        const std::string py = write_text("read.py", script);
        const fs::path out = dir / "python.out";
        // stderr joins the same file, so that a Python traceback appears in the message when the
        // script fails.
        const std::string command = "python3 '" + py + "' '" + file + "' >'" + out.string() + "' 2>&1";
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void. After a failure the caller compares whatever was printed.
        EXPECT_EQ(std::system(command.c_str()), 0) << slurp(out);
        return slurp(out);
    }

    std::string folder;
};

// Checks the reports by what a reader gets out of them, not by their bytes: Python's own parsers
// must give back the names, the points and the cells.
TEST_F(Gradebook, CsvAndJsonRoundTripThroughPython) {
    // The name is not valid UTF-8, so it could not stand in a UTF-8 report as it is. Each of its
    // bytes is written as a backslash, an x and two hex digits.
    const std::string escaped_cp1253 = "\\xC6\\xF9\\xDE";
    // student, verdict, points of each file, in name order; the wrong rows
    // of bob's OUT1.
    const std::string expected =
        "anna|pass|1|1\n"
        "bob|fail|0|1\n" +
        escaped_cp1253 + "|pass|1|1\n" + ODD_NAME.substr(0, ODD_NAME.size() - 4) + "|pass|1|1\n";
    // The script picks the delimiter and the encoding by looking for 'excel' in the path, so the
    // name given to the file below matters. utf-8-sig removes the byte order mark; left in place,
    // it would become part of the first column's name and r['student'] would not be found.
    const std::string csv_script =
        "import csv, sys\n"
        "with open(sys.argv[1], encoding='utf-8-sig' if 'excel' in sys.argv[1] else 'utf-8', newline='') as f:\n"
        "    rows = list(csv.DictReader(f, delimiter=';' if 'excel' in sys.argv[1] else ','))\n"
        "for r in rows:\n"
        "    print('|'.join([r['student'], r['verdict'], r['points'], r['max_points']]))\n"
        "print(rows[1]['OUT1_wrong_rows'])\n"
        "print(rows[1]['OUT1_feedback'])\n"
        "print(rows[1]['OUT1_expression'])\n"
        "print(rows[2]['OUT1_note'])\n";
    // These rows share one cell, separated by "; ". In the Excel form ';' also separates the
    // columns, so the cell comes back whole only if it was quoted.
    const std::string bob_rows =
        "X=0 Y=1 Z=0 expected 1 got 0; X=1 Y=0 Z=0 expected 0 got 1; X=1 Y=0 Z=1 expected 0 "
        "got 1; X=1 Y=1 Z=1 expected 0 got 1\n";
    for (const char* format : {"--csv", "--excel"}) {
        SCOPED_TRACE(format);
        const CliResult r = run_captured({"grade", "--expect", TARGET, "--by-student", format, folder});
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string name = std::string(format) == "--excel" ? "excel.csv" : "book.csv";
        const std::string path = write_text(name, r.out);
        const std::string got = python(csv_script, path);
        // The student lines come first and are the same for CSV and JSON; what follows them is
        // made of single cells of the CSV.
        EXPECT_EQ(got.substr(0, expected.size()), expected);
        EXPECT_EQ(got.substr(expected.size()), bob_rows +
                                                   "Λάθος σε 4 από 8 γραμμές, π.χ. X=0 Y=1 Z=0: αναμενόταν 1, "
                                                   "βγήκε 0\nX+Z\nunused: XOR1\n");
        if (std::string(format) == "--excel") {
            // Excel takes a CSV file for UTF-8 when it starts with the byte order mark, so the
            // mark has to be at position 0, before the header.
            EXPECT_EQ(r.out.rfind("\xEF\xBB\xBFstudent;file;verdict", 0), 0u);
        }
    }

    const CliResult json = run_captured({"grade", "--expect", TARGET, "--by-student", "--json", folder});
    // In JSON the wrong rows are a list, so their number can be checked, and not one joined string
    // as in the CSV.
    const std::string got = python(
        "import json, sys\n"
        "book = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "for s in book['students']:\n"
        "    print('|'.join([s['student'], s['verdict'], str(s['points']), str(s['max_points'])]))\n"
        "bob = book['students'][1]['outputs'][0]\n"
        "print(len(bob['wrong_rows']), bob['wrong_rows'][0])\n"
        "print(book['summary'])\n",
        write_text("book.json", json.out));
    // Python prints the keys in the order in which they were read, so this also fixes the order of
    // the summary. Three of the four files earn their one point, hence 0.75.
    EXPECT_EQ(got, expected + "4 X=0 Y=1 Z=0 expected 1 got 0\n" +
                       "{'files': 4, 'pass': 3, 'fail': 1, 'missing': 0, 'unsolvable': 0, 'forbidden': 0, "
                       "'unreadable': 0, 'mean_points': 0.75, 'max_points': 1}\n");
}

TEST_F(Gradebook, PlainGradebookAndFileReasons) {
    CIRCUIT_DATA one_output = wrong_answer();
    const std::string file = save_in_folder("two.KYK", one_output);
    // Files named on the command line keep the order given, so two.KYK comes before anna.KYK in
    // the report; sorting applies to what is found in a folder.
    const CliResult r =
        run_captured({"grade", "--expect", TARGET, "--expect", "OUT2=XY", "--by-student", file, folder + "/anna.KYK"});
    // Both files lack OUT2, so both count as missing, although two.KYK also fails OUT1. Anna's
    // right OUT1 still earns its point, so the mean is (0 + 1) / 2 = 0.50 of 2.
    EXPECT_EQ(r.out,
              "two: missing, 0 of 2 points; OUT1 Λάθος σε 4 από 8 γραμμές, π.χ. X=0 Y=1 Z=0: αναμενόταν 1, βγήκε 0; "
              "OUT2 "
              "Λείπει η έξοδος OUT2.\n"
              "anna: missing, 1 of 2 points; OUT1 Σωστό.; OUT2 Λείπει η έξοδος OUT2.\n"
              "2 files: 2 missing\n"
              "mean points 0.50 of 2\n");
    // One output failing and another missing: both in the file's reason.
    GradeTarget target;
    std::string message;
    ASSERT_TRUE(add_expectation(TARGET, target, message));
    ASSERT_TRUE(add_expectation("OUT2=XY", target, message));
    // The reason puts the missing output before the failing one, although OUT1 has the lower
    // number.
    EXPECT_EQ(grade_circuit(one_output, "two.KYK", target, {}).reason(), "missing OUT2; fail OUT1");
}

// Each of these failed before its change.
TEST_F(Gradebook, GradingFixesFoundAsATeacher) {
    fs::create_directories(dir / "class" / "b2");
    save_in_folder("class/b2/dimitra.KYK", answer());
    // A sub-folder is named, or graded with --recursive.
    const CliResult flat = run_captured({"grade", "--expect", TARGET, folder});
    EXPECT_EQ(flat.err, "logikon-cli grade: " + folder + "/b2: sub-folder not graded (--recursive grades it)\n");
    EXPECT_EQ(flat.out.find("dimitra"), std::string::npos);
    const CliResult deep = run_captured({"grade", "--expect", TARGET, "--recursive", folder});
    EXPECT_EQ(deep.err, "");
    EXPECT_NE(deep.out.find(folder + "/b2/dimitra.KYK: OUT1 pass"), std::string::npos) << deep.out;
    // Compares positions in the text: the files of the folder itself come before those of the
    // sub-folder b2.
    EXPECT_LT(deep.out.find("anna.KYK"), deep.out.find("dimitra.KYK"));

    // Targets: a spreadsheet's table, a mostly don't-care table, minterms
    // without their variables.
    const std::string excel_table =
        write_text("excel.csv",
                   "\xEF\xBB\xBFX;Y;Z;OUT1\r\n0;0;0;0\r\n0;0;1;1\r\n0;1;0;1\r\n0;1;1;1\r\n1;0;0;0\r\n"
                   "1;0;1;0\r\n1;1;0;1\r\n1;1;1;0\r\n");
    // Of the eight rows over X, Y and Z, two have a value, one has a '-' and five are left out,
    // which makes six don't-cares. With --allow-sparse the answer is graded on the two rows that
    // remain.
    const std::string sparse = write_text("sparse.csv", "X,Y,Z,OUT1\n0,0,1,1\n1,1,1,0\n0,1,0,-\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the first line on stderr
    };
    // A refused target gives 2 with a message, while a broken limit on gates gives 1 with nothing
    // on stderr, because the file was graded. AND:1 allows one AND and anna has two.
    const Case cases[] = {
        {{"--table", excel_table, folder + "/anna.KYK"}, 0, ""},
        {{"--table", sparse, folder + "/anna.KYK"},
         2,
         "logikon-cli grade: " + sparse +
             ": most rows of OUT1 are don't-cares (left out or '-'): give every row, or --allow-sparse to grade on "
             "so few"},
        {{"--table", sparse, "--allow-sparse", folder + "/anna.KYK"}, 0, ""},
        {{"--expect", "OUT1=m(1,2,3,6)", folder + "/anna.KYK"},
         2,
         "logikon-cli grade: --expect \"OUT1=m(1,2,3,6)\": column 16: the variables are missing: end the minterms "
         "with '/' and the variables, as in m(1,2)/XY"},
        // An unused gate is no forbidden one.
        {{"--expect", TARGET, "--gates", "AND,OR,NOT", folder + "/" + CP1253_NAME}, 0, ""},
        {{"--expect", TARGET, "--gates", "AND:1,OR,NOT", folder + "/anna.KYK"}, 1, ""},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args = {"grade"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        SCOPED_TRACE(args[2]);
        const CliResult r = run_captured(args);
        EXPECT_EQ(r.status, k.status) << r.out << r.err;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), k.err);
    }
    EXPECT_NE(run_captured({"grade", "--expect", TARGET, "--gates", "AND,OR,NOT", folder + "/" + CP1253_NAME})
                  .out.find("OUT1 pass 8/8 rows; gates AND=2 OR=1 NOT=2; unused: XOR1\n"),
              std::string::npos);
    // The function is right on 8 of 8 rows and the verdict is still forbidden. The note gives the
    // count next to the limit.
    EXPECT_NE(run_captured({"grade", "--expect", TARGET, "--gates", "AND:1,OR,NOT", folder + "/anna.KYK"})
                  .out.find("forbidden 8/8 rows; gates AND=2 OR=1 NOT=2; too many: AND=2 of at most 1"),
              std::string::npos);
}

TEST_F(Gradebook, UnreadableAlwaysSaysWhy) {
    // Changing one byte leaves the length right, so the reader gets past the check of the size and
    // has to find the fault in the contents.
    std::vector<uint8_t> bad_kind = encode_circuit(answer());
    bad_kind[2] = 42;  // element 0's kind
    const std::string short_file = bytes_in_folder("short.KYK", std::vector<uint8_t>(1500, 0));
    fs::create_directory(dir / "adir.KYK");
    struct Case {
        std::string path, reason;
    };
    // The folder is named outright here, so it is an error, whereas a sub-folder met inside a
    // class folder is just mentioned on stderr. /dev/null exists and can be opened, but is refused
    // for not being a regular file and not for being empty.
    const Case cases[] = {
        {(dir / "nobody.KYK").string(), "no such file"},
        {short_file, "1500 of 3939 bytes"},
        {bytes_in_folder("kind.KYK", bad_kind), "element 0: unknown kind 42"},
        {(dir / "adir.KYK").string(), "a folder"},
        {"/dev/null", "not a regular file (a device, a FIFO or a socket)"},
    };
    for (const Case& k : cases) {
        CIRCUIT_DATA record;
        std::string problem;
        EXPECT_FALSE(read_circuit_for_grading(k.path, record, problem)) << k.path;
        EXPECT_EQ(problem, std::string(MSG_FILE_UNREADABLE) + " (" + k.reason + ")") << k.path;
    }
    // The gradebook's sentence gives the reason once.
    OutputGrade unreadable;
    unreadable.verdict = Verdict::Unreadable;
    unreadable.note = std::string(MSG_FILE_UNREADABLE) + " (1500 of 3939 bytes)";
    // The Greek sentence takes the place of the general message in the note, and just the reason
    // in brackets is carried over.
    EXPECT_EQ(feedback_sentence(unreadable), "Το αρχείο δεν διαβάζεται (1500 of 3939 bytes).");
    // The reason reaches the report.
    const CliResult r = run_captured({"grade", "--expect", TARGET, "--csv", short_file});
    EXPECT_NE(r.out.find(std::string(MSG_FILE_UNREADABLE) + " (1500 of 3939 bytes)"), std::string::npos) << r.out;
}

TEST_F(Gradebook, AnAssignmentGradesAsTheSameFlagsByHand) {
    const std::string task = (dir / "task.KYKA").string();
    // The \\n in the text reaches the command as a backslash and an n, and is turned into a line
    // break there: show prints the text on two lines.
    const CliResult made = run_captured(
        {"assignment", "new", "--title", "Άσκηση 3", "--text", "Σχεδιάστε το X'Z+YZ'.\\nΜόνο AND, OR, NOT.", "--expect",
         TARGET, "--gates", "AND,OR,NOT", "--minimal", "sop", "--check", "row", "--exam", "--points", "2", task});
    // Fatal, because the rest of the test reads the file that this command writes.
    ASSERT_EQ(made.status, 0) << made.err;
    const CliResult by_task = run_captured({"grade", "--assignment", task, "--by-student", "--csv", folder});
    const CliResult by_hand = run_captured(
        {"grade", "--expect", TARGET, "--gates", "AND,OR,NOT", "--minimal=sop", "--by-student", "--csv", folder});
    // The same verdicts, notes and rows; the points doubled.
    std::string doubled = by_hand.out;
    // Each pattern takes in the points, the maximum and the verdict after them, so that a 1
    // elsewhere in the report is left alone. The replacement has the same length and does not
    // contain the pattern, so the search moves on and ends.
    for (const char* from : {",1,1,pass,", ",0,1,fail,"}) {
        const std::string to = std::string(from) == ",1,1,pass," ? ",2,2,pass," : ",0,2,fail,";
        for (auto at = doubled.find(from); at != std::string::npos; at = doubled.find(from, at + 1)) {
            doubled.replace(at, to.size(), to);
        }
    }
    // The assignment also sets a title, a text, a check level and the exam flag. Equal reports
    // show that none of these affects the grading.
    EXPECT_EQ(by_task.out, doubled);
    EXPECT_EQ(by_task.status, by_hand.status);

    // show hides the targets unless asked.
    const CliResult shown = run_captured({"assignment", "show", task});
    EXPECT_EQ(shown.status, 0);
    // The expression seen here is part of the text that the teacher wrote. The outputs line gives
    // OUT1 and its points but not its target.
    EXPECT_EQ(shown.out,
              "title    Άσκηση 3\n"
              "text     Σχεδιάστε το X'Z+YZ'.\n"
              "         Μόνο AND, OR, NOT.\n"
              "outputs  OUT1 (2 points)\n"
              "gates    AND,OR,NOT\n"
              "minimal  sop\n"
              "check    row\n"
              "exam     yes\n");
    EXPECT_NE(run_captured({"assignment", "show", "--answers", task}).out.find("target   OUT1 = X'Z+YZ'\n"),
              std::string::npos);
}

TEST_F(Gradebook, AssignmentFilesRoundTripAndRefuseWhatTheyCannotUse) {
    Assignment a;
    a.title = "Πλειοψηφία \\ τρία";
    a.text = "Γραμμή 1\nΓραμμή 2";
    std::string message;
    ASSERT_TRUE(add_expectation("OUT2=m(3,5,6,7)/XYZ", a.target, message));
    // OUT1 is added after OUT2 and still ends up at index 0, since the target keeps its outputs in
    // order of their numbers. The lines below rely on that.
    ASSERT_TRUE(add_expectation("OUT1=X", a.target, message));
    BooleanFunction table;
    // Bit n of on and dont_care stands for row n: 0x0E sets rows 1, 2 and 3, and 0x80 sets row 7.
    // Written from row 0 upwards this is 0111000-, as the text of the table must show.
    table.vars = 0x07;
    table.on = 0x0E;
    table.dont_care = 0x80;
    a.target.outputs[0].function = table;
    a.target.outputs[1].points = 3;
    // These texts and points have to agree with a.target, set just above, because the comparisons
    // below look at both after the round trip.
    a.outputs = {{1, table_target_text(table), 1}, {2, "m(3,5,6,7)/XYZ", 3}};
    a.options.kinds_limited = true;
    a.options.allowed = {{KIND_NAND, 4}, {KIND_NOT, -1}};
    a.options.minimal = MinimalRule::Either;
    a.check = CheckLevel::None;
    a.exam = true;
    a.has_start = true;
    a.start = answer();
    EXPECT_EQ(table_target_text(table), "table XYZ 0111000-");
    Assignment back;
    ASSERT_TRUE(parse_assignment(assignment_text(a), back, message)) << message;
    // Equal texts alone would not notice a field that is lost on writing, as it would be absent
    // from both. The fields compared next close that gap for the title, the text, the table, the
    // points and the starting circuit.
    EXPECT_EQ(assignment_text(back), assignment_text(a));
    EXPECT_EQ(back.title, a.title);
    EXPECT_EQ(back.text, a.text);
    EXPECT_EQ(back.target.outputs[0].function, table);
    EXPECT_EQ(back.target.outputs[1].points, 3);
    EXPECT_EQ(encode_circuit(back.start), encode_circuit(a.start));

    const std::string head = "LOGIKON-ASSIGNMENT 1\ntitle = T\n";
    struct Case {
        std::string text, message;
    };
    // "table XY 01" gives two values where two variables need four. AAAA decodes to 3 bytes, far
    // short of a circuit record. The byte 0xFF cannot occur in UTF-8 at all. Points for an output
    // without a target are reported by key and not by line.
    const Case cases[] = {
        {"title = T\nOUT1 = X\n", "not a LOGIKON assignment (its first line is not LOGIKON-ASSIGNMENT 1)"},
        {"LOGIKON-ASSIGNMENT 2\ntitle = T\n", "made for a newer LOGIKON: format version 2"},
        {"LOGIKON-ASSIGNMENT 1\nOUT1 = X\n", "the assignment has no title"},
        {head, "the assignment has no target (OUT1 = ...)"},
        {head + "OUT1 = X\ncolour = red\n", "line 4: unknown key 'colour'"},
        {head + "OUT1 = X\nout1 = Y\n", "line 4: 'out1' is given twice"},
        {head + "OUT1 = X+\n", "line 3: OUT1: column 8: expected a variable, a constant or '('"},
        {head + "OUT1 = table XY 01\n", "line 3: expected one of 0, 1 or - for each of the 4 rows"},
        {head + "OUT1 = X\ncheck = all\n", "line 4: expected verdict, row or none"},
        {head + "OUT1 = X\nOUT2.points = 2\n", "OUT2.points: OUT2 has no target"},
        {head + "OUT1 = X\nstart = AAAA\n", "line 4: the starting circuit: ends inside a record (3 bytes)"},
        {head + "OUT1 = X\ntext = \xFF\n", "the file is not UTF-8 text"},
    };
    for (const Case& k : cases) {
        Assignment ignored;
        // Refusing is not enough: the message is compared in full below, so that each case fails
        // for its own reason and not for some earlier one.
        EXPECT_FALSE(parse_assignment(k.text, ignored, message)) << k.text;
        EXPECT_EQ(message, k.message) << k.text;
    }
}

}  // namespace
}  // namespace logikon
