// logikon-cli grade on a class folder the tests write: every target form,
// the reports byte for byte, the verdicts and the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/solver.h"
#include "cli/grade_files.h"
#include "cli/grade_report.h"
#include "cli_fixture.h"
#include "files/kyk_file.h"
#include "support/circuit_sketch.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

// OUT1 = X'Z + YZ' (minterms 1, 2, 3, 6 over X Y Z) from NOT, AND and OR;
// with a W placed that nothing uses when with_w.
CIRCUIT_DATA two_level(bool with_w, bool loop = false) {
    CircuitSketch s;
    // No gate reads W, but its mere presence widens the truth table: as the reference, this
    // circuit makes three-variable answers get checked on 16 rows instead of 8.
    if (with_w) s.add(KIND_W);
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    // The two products are built in separate statements so that their numbers are fixed: X' and
    // its AND come first, Z' and its AND second. The expected note "unused: NOT2 AND2" depends on
    // this order.
    const int and1 = s.gate(KIND_AND, s.gate(KIND_NOT, x), z);
    const int and2 = s.gate(KIND_AND, y, s.gate(KIND_NOT, z));
    // With loop set, the second product is still built but not connected. The OR's second input is
    // left open here for the wire below.
    const int or1 = s.gate(KIND_OR, and1, loop ? -1 : and2);
    // The OR feeds its own input 1, so no order of evaluation exists. NOT2 and AND2 now lead
    // nowhere, which is why reports on this circuit list them as unused.
    if (loop) wire(s.c, or1, or1, 1);
    s.out_of(or1);
    return s.c;
}

// The same function from NAND gates alone, W placed and unused.
CIRCUIT_DATA nand_only() {
    CircuitSketch s;
    s.add(KIND_W);
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    // A NAND with both inputs tied together is a NOT, since (XX)' = X'.
    const int not_x = s.gate(KIND_NAND, x, x);
    const int not_z = s.gate(KIND_NAND, z, z);
    // By De Morgan ((X'Z)'(YZ')')' = X'Z + YZ', so with the two inverters the circuit has five
    // NANDs. C++ does not fix which of the two inner calls runs first, so a test may rely on the
    // count of gates but not on which inner NAND gets which number.
    s.out_of(s.gate(KIND_NAND, s.gate(KIND_NAND, not_x, z), s.gate(KIND_NAND, y, not_z)));
    return s.c;
}

// X'Z + Y: wrong on the one row X=1 Y=1 Z=1.
CIRCUIT_DATA wrong_on_one_row() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    // The OR takes plain Y where the right answer has YZ'. On X=0 Y=1 Z=1 that does no harm,
    // because X'Z is 1 there as well; on X=1 Y=1 Z=1 it gives 1 instead of 0.
    s.out_of(s.gate(KIND_OR, s.gate(KIND_AND, s.gate(KIND_NOT, x), z), y));
    return s.c;
}

// XY into OUT2; there is no OUT1.
CIRCUIT_DATA only_out2() {
    CircuitSketch s;
    const int out = s.out_of(s.gate(KIND_AND, s.add(KIND_X), s.add(KIND_Y)));
    // Renumbering the output lets one circuit produce two report lines: the wanted OUT1 is missing
    // and OUT2 is extra.
    s.c.elem_number[out] = 2;
    return s.c;
}

// The right OUT1 and an extra OUT2 = XY.
CIRCUIT_DATA with_extra_output() {
    CIRCUIT_DATA c = two_level(false);
    int x = -1, y = -1;
    // two_level returns just the record, so the slots of X and Y have to be found again by their
    // kind. Both are placed there in any case, so x and y do not stay at -1.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (c.elem_used[i] && c.kind[i] == KIND_X) x = i;
        if (c.elem_used[i] && c.kind[i] == KIND_Y) y = i;
    }
    const int and3 = place(c, KIND_AND, 3, 3, 0);
    wire(c, x, and3, 0);
    wire(c, y, and3, 1);
    // The new output becomes OUT2 because OUT1 is already taken. It also puts AND3 to use, so the
    // gate count of this file is AND=3 and nothing is noted as unused.
    wire(c, and3, place(c, KIND_OUT, 3, 3, 1), 0);
    return c;
}

const std::string NOT_COMBINATIONAL = MSG_NOT_COMBINATIONAL;
// The 2000 must agree with the length that SetUp cuts dora.KYK to; 3939 is the length of a whole
// record.
const std::string CUT_SHORT = std::string(MSG_FILE_UNREADABLE) + " (2000 of 3939 bytes)";
// The comma forces quotes in the CSV, the Greek letters sort after the ASCII names, and the
// lower-case extension shows that .kyk is picked up like .KYK.
const std::string GREEK_NAME = "Ζωή, Β1.kyk";

// Builds a class folder whose files between them show pass, fail, missing, extra, unsolvable and
// unreadable. The tests hold exact reports on it, so adding or changing a file here alters the
// expected text and the summary counts of several of them.
class GradeCommand : public CliFolderTest {
protected:
    void SetUp() override {
        // The base class has to be set up first, as everything below is written under dir.
        CliFolderTest::SetUp();
        fs::create_directory(dir / "class");
        // Written out of order: the report sorts by name.
        save_in_folder("class/giorgos.KYK", with_extra_output());
        save_in_folder("class/" + GREEK_NAME, two_level(false));
        save_in_folder("class/anna.KYK", nand_only());
        save_in_folder("class/bob.KYK", wrong_on_one_row());
        save_in_folder("class/carl.KYK", only_out2());
        // A valid record cut short, so that the length is what is wrong with it and not the
        // contents.
        std::vector<uint8_t> cut = encode_circuit(nand_only());
        cut.resize(2000);
        bytes_in_folder("class/dora.KYK", cut);
        save_in_folder("class/eleni.KYK", two_level(false));
        save_in_folder("class/fotis.KYK", two_level(false, true));
        // Neither of the next two entries may reach the report. The text file is passed over in
        // silence, while the folder with a circuit's extension is named on stderr as a sub-folder
        // that was not graded.
        bytes_in_folder("class/notes.txt", {'h', 'i'});
        fs::create_directory(dir / "class" / "old.KYK");
        // The reference lies beside the class folder, not in it, so it is not graded as one of the
        // answers.
        reference = save_in_folder("reference.KYK", two_level(true));
        folder = (dir / "class").string();
        f = folder + "/";
    }

    std::string write_text(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // Binary mode keeps the line ends as given. The stream is a temporary, so it is flushed
        // and closed at the end of this statement and the path can be read as soon as it is
        // returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string reference, folder, f;
};

// Grades the same folder against four ways of writing the target. They differ in how many rows
// count and in whether bob's one wrong row counts, so just those columns vary between the cases.
TEST_F(GradeCommand, EveryTargetFormGivesItsCsv) {
    // Row 0,0,0 is left out and row 1,0,1 has a '-', and both become don't-cares. That leaves 8 -
    // 2 = 6 rows to check, or 12 for anna, whose circuit also has W. Bob's wrong row is among the
    // six, so he gets 5 of 6.
    const std::string table = write_text("target.csv",
                                         "X,Y,Z,OUT1\n"
                                         "0,0,1,1\n"
                                         "0,1,0,1\n"
                                         "0,1,1,1\n"
                                         "1,0,0,0\n"
                                         "1,0,1,-\n"
                                         "1,1,0,1\n"
                                         "1,1,1,0\n");
    // The lines that every form shares.
    const std::string header = "file,output,verdict,rows_checked,rows_correct,counterexample,gates,note\n";
    // A missing and an extra output have no rows to count and no counterexample, so those columns
    // stay empty, but the gate count is still given on both lines.
    const std::string carl = f + "carl.KYK,OUT1,missing,,,,AND=1,\n" + f + "carl.KYK,OUT2,extra,,,,AND=1,\n";
    // A file that cannot be read has no output name and no gates either; the reason goes in the
    // note column.
    const std::string dora = f + "dora.KYK,,unreadable,,,,," + CUT_SHORT + "\n";
    // The gates of the loop's unused branch are not counted.
    const std::string fotis =
        f + "fotis.KYK,OUT1,unsolvable,,,,AND=1 OR=1 NOT=1," + NOT_COMBINATIONAL + "; unused: NOT2 AND2\n";
    // rows checked and rows correct of the passing files, and bob's line
    struct Case {
        const char* name;
        std::vector<std::string> target;
        // Anna has a column of her own because she placed W: her table has 16 rows where the
        // three-variable files have 8, unless the reference has W too and widens theirs. The row
        // fields read "checked,correct".
        std::string anna_rows, three_var_rows, bob;
    };
    // With d(7) the one row that bob gets wrong is not checked, so he passes on 7 of 7 and anna's
    // 16 rows drop to 14. Under the reference with W the same mistake is met twice, at W=0 and
    // W=1, hence 14 of 16.
    const Case cases[] = {
        {"reference with an unused W",
         {"--reference", reference},
         "16,16",
         "16,16",
         "fail,16,14,W=0 X=1 Y=1 Z=1 expected 0 got 1"},
        {"expression", {"--expect", "OUT1=X'Z+YZ'"}, "16,16", "8,8", "fail,8,7,X=1 Y=1 Z=1 expected 0 got 1"},
        {"minterms with a don't-care", {"--expect", "OUT1=m(1,2,3,6)+d(7)/XYZ"}, "14,14", "7,7", "pass,7,7,"},
        {"table with a '-' and a row left out",
         {"--table", table},
         "12,12",
         "6,6",
         "fail,6,5,X=1 Y=1 Z=1 expected 0 got 1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = {"grade"};
        args.insert(args.end(), k.target.begin(), k.target.end());
        args.insert(args.end(), {"--csv", folder});
        const CliResult r = run_captured(args);
        // The status is 1 even in the case where bob passes, because carl, dora and fotis do not.
        EXPECT_EQ(r.status, 1);
        // Comparing the whole of stderr also proves that nothing else is reported there, such as
        // notes.txt or the unreadable dora.KYK.
        EXPECT_EQ(r.err, "logikon-cli grade: " + f + "old.KYK: sub-folder not graded (--recursive grades it)\n");
        // The common end of the lines for eleni and the Greek name, which hold the same circuit.
        const std::string pass = ",OUT1,pass," + k.three_var_rows + ",,AND=2 OR=1 NOT=2,\n";
        // The lines are in byte order of the names, which puts the Greek one last. It is also the
        // one path that needs quotes, because of its comma.
        EXPECT_EQ(r.out, header + f + "anna.KYK,OUT1,pass," + k.anna_rows + ",,NAND=5,\n" + f + "bob.KYK,OUT1," +
                             k.bob + ",AND=1 OR=1 NOT=1,\n" + carl + dora + f + "eleni.KYK" + pass + fotis + f +
                             "giorgos.KYK,OUT1,pass," + k.three_var_rows + ",,AND=3 OR=1 NOT=2,\n" + f +
                             "giorgos.KYK,OUT2,extra,,,,AND=3 OR=1 NOT=2,\n" + "\"" + f + GREEK_NAME + "\"" + pass);
        // The same input, the same bytes.
        EXPECT_EQ(run_captured(args).out, r.out);
    }
}

TEST_F(GradeCommand, PlainReportAndSummary) {
    // The plain report writes rows as correct/checked, the reverse of the order of the CSV
    // columns.
    const CliResult r = run_captured({"grade", "--reference", reference, folder});
    EXPECT_EQ(r.status, 1);
    // The summary counts files, not lines: carl has two lines but counts once as missing, and
    // giorgos passes in spite of his extra output. Four passes of one point each over eight files
    // make the mean 0.50; the unreadable file counts as zero and is not left out of the mean.
    EXPECT_EQ(r.out, f + "anna.KYK: OUT1 pass 16/16 rows; gates NAND=5\n" + f +
                         "bob.KYK: OUT1 fail 14/16 rows, W=0 X=1 Y=1 Z=1 expected 0 got 1; gates AND=1 OR=1 NOT=1\n" +
                         f + "carl.KYK: OUT1 missing; gates AND=1\n" + f + "carl.KYK: OUT2 extra; gates AND=1\n" + f +
                         "dora.KYK: unreadable; " + CUT_SHORT + "\n" + f +
                         "eleni.KYK: OUT1 pass 16/16 rows; gates AND=2 OR=1 NOT=2\n" + f +
                         "fotis.KYK: OUT1 unsolvable; gates AND=1 OR=1 NOT=1; " + NOT_COMBINATIONAL +
                         "; unused: NOT2 AND2\n" + f + "giorgos.KYK: OUT1 pass 16/16 rows; gates AND=3 OR=1 NOT=2\n" +
                         f + "giorgos.KYK: OUT2 extra; gates AND=3 OR=1 NOT=2\n" + f + GREEK_NAME +
                         ": OUT1 pass 16/16 rows; gates AND=2 OR=1 NOT=2\n"
                         "8 files: 4 pass, 1 fail, 1 missing, 1 unsolvable, 1 unreadable\n"
                         "mean points 0.50 of 1\n");
}

TEST_F(GradeCommand, JsonOneObjectPerFile) {
    // Three files are enough to show the shapes an object can take: a failing output, a file
    // without outputs and a passing one.
    const CliResult r =
        run_captured({"grade", "--json", "--expect", "OUT1=X'Z+YZ'", f + "bob.KYK", f + "dora.KYK", f + GREEK_NAME});
    EXPECT_EQ(r.status, 1);
    // A passing output has null as its counterexample, not an empty string, while an empty note
    // stays a string. The unreadable file keeps empty "gates" and "outputs" and adds a "problem"
    // key that the others do not have.
    EXPECT_EQ(r.out, "[\n{\"file\":\"" + f +
                         "bob.KYK\",\"verdict\":\"fail\",\"gates\":{\"AND\":1,\"OR\":1,\"NOT\":1},\"outputs\":[{"
                         "\"output\":\"OUT1\",\"verdict\":\"fail\",\"rows_checked\":8,\"rows_correct\":7,"
                         "\"counterexample\":\"X=1 Y=1 Z=1 expected 0 got 1\",\"note\":\"\"}]},\n"
                         "{\"file\":\"" +
                         f + "dora.KYK\",\"verdict\":\"unreadable\",\"gates\":{},\"outputs\":[],\"problem\":\"" +
                         CUT_SHORT + "\"},\n{\"file\":\"" + f + GREEK_NAME +
                         "\",\"verdict\":\"pass\",\"gates\":{\"AND\":2,\"OR\":1,\"NOT\":2},\"outputs\":[{\"output\":"
                         "\"OUT1\",\"verdict\":\"pass\",\"rows_checked\":8,\"rows_correct\":8,\"counterexample\":null,"
                         "\"note\":\"\"}]}\n]\n");
}

TEST_F(GradeCommand, GateKindsOutsideTheSetAreForbidden) {
    // The list mixes lower case and a space after the comma on purpose: kinds are matched without
    // regard to either.
    const CliResult r = run_captured({"grade", "--expect", "OUT1=X'Z+YZ'", "--gates", "nand, NOT", "--csv",
                                      f + "anna.KYK", f + "bob.KYK", f + "carl.KYK", f + "fotis.KYK"});
    EXPECT_EQ(r.status, 1);
    // Forbidden takes precedence over fail, missing and unsolvable, and what it displaces is kept
    // in the rows or the note where there is something to say. Bob keeps his 7 of 8 rows and fotis
    // his loop. An output nobody asked for stays extra, even with a gate that is not allowed.
    EXPECT_EQ(r.out, std::string("file,output,verdict,rows_checked,rows_correct,counterexample,gates,note\n") + f +
                         "anna.KYK,OUT1,pass,16,16,,NAND=5,\n" + f +
                         "bob.KYK,OUT1,forbidden,8,7,X=1 Y=1 Z=1 expected 0 got 1,AND=1 OR=1 NOT=1,not allowed: AND "
                         "OR; also wrong on 1 of 8 rows\n" +
                         f + "carl.KYK,OUT1,forbidden,,,,AND=1,not allowed: AND\n" + f +
                         "carl.KYK,OUT2,extra,,,,AND=1,\n" + f +
                         "fotis.KYK,OUT1,forbidden,,,,AND=1 OR=1 NOT=1,not allowed: AND OR; " + NOT_COMBINATIONAL +
                         "; unused: NOT2 AND2\n");
}

TEST_F(GradeCommand, ExitStatusZeroOnlyWhenEveryFilePasses) {
    const CliResult r = run_captured({"grade", "--reference", reference, f + "anna.KYK", f + "eleni.KYK"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Cuts the report down to its summary. If "2 files" were absent, rfind would give npos and
    // substr would throw, which also fails the test.
    EXPECT_EQ(r.out.substr(r.out.rfind("2 files")), "2 files: 2 pass\nmean points 1.00 of 1\n");
    // Extra outputs do not fail a file.
    EXPECT_EQ(run_captured({"grade", "--expect", "OUT1=X'Z+YZ'", f + "giorgos.KYK"}).status, 0);
    // A file that is not there is graded unreadable, not skipped.
    const CliResult missing = run_captured({"grade", "--expect", "OUT1=X", f + "nobody.KYK"});
    EXPECT_EQ(missing.status, 1);
    // Begins with a line break because it is joined directly to the line of the file. One file is
    // written "1 file", without the plural.
    const std::string none = "\n1 file: 1 unreadable\nmean points 0.00 of 1\n";
    EXPECT_EQ(missing.out, f + "nobody.KYK: unreadable; " + MSG_FILE_UNREADABLE + " (no such file)" + none);
    // Nor is a FIFO waited on.
    ASSERT_EQ(::mkfifo((dir / "pipe.KYK").c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. If the check of the file type were lost, this call would hang instead of failing.
    const CliResult fifo = run_captured({"grade", "--expect", "OUT1=X", (dir / "pipe.KYK").string()});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_EQ(fifo.out, (dir / "pipe.KYK").string() + ": unreadable; " + MSG_FILE_UNREADABLE +
                            " (not a regular file (a device, a FIFO or a socket))" + none);
}

// Status 2 means that no grading took place, as opposed to 1, where the files were graded and not
// all of them passed.
TEST_F(GradeCommand, UnusableTargetsAndUsageErrorsExitWithTwo) {
    const std::string bad_table = write_text("bad.csv", "X,Y,OUT1\n0,0,1\n0,2,1\n");
    const std::string truncated = bytes_in_folder("short.KYK", std::vector<uint8_t>(100, 0));
    fs::create_directory(dir / "empty");
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the first line on stderr
    };
    // Columns count characters from 1, and an expression that ends too soon is reported one past
    // its end: OUT1=X+ has 7 characters, so column 8. In "OUT1 = X'Y·(Z" the dot takes two bytes
    // in UTF-8 but counts as one character, so the missing ')' is at column 14 and not 15.
    const Case cases[] = {
        {{folder}, "logikon-cli grade: give one target: --reference, --expect, --table or --assignment"},
        {{"--expect", "OUT1=X", "--table", bad_table, folder},
         "logikon-cli grade: give one target: --reference, --expect, --table or --assignment"},
        {{"--expect", "OUT1=X", "--csv", "--json", folder}, "logikon-cli grade: --csv and --json exclude each other"},
        {{"--expect"}, "logikon-cli grade: --expect wants a value"},
        {{"--reference", reference, "--reference", f + "bob.KYK", folder},
         "logikon-cli grade: option '--reference' given twice"},
        {{"--table", bad_table, "--table", bad_table, folder}, "logikon-cli grade: option '--table' given twice"},
        {{"--expect", "OUT1=X", "--gates", "NAND", "--gates=NOT", folder},
         "logikon-cli grade: option '--gates' given twice"},
        {{"--expect", "OUT1=X", "--loud", folder}, "logikon-cli grade: unknown option '--loud'"},
        {{"--expect", "OUT1=X"},
         "usage: logikon-cli grade (--reference REF.KYK | --expect OUTn=EXPR... | --table "
         "TARGET.csv |"},
        {{"--expect", "OUT1=X", "--gates", "NAND,NIX", folder},
         "logikon-cli grade: --gates: unknown gate kind 'NIX' (AND, OR, NOT, NAND, NOR, XOR, XNOR)"},
        {{"--expect", "OUT1=X+", folder},
         "logikon-cli grade: --expect \"OUT1=X+\": column 8: expected a variable, a constant or '('"},
        {{"--expect", "OUT1 = X'Y·(Z", folder},
         "logikon-cli grade: --expect \"OUT1 = X'Y·(Z\": column 14: expected ')'"},
        {{"--expect", "F=X", folder},
         "logikon-cli grade: --expect \"F=X\": column 1: expected an output name such "
         "as OUT1"},
        {{"--expect", "OUT1=X", "--expect", "out1=Y", folder},
         "logikon-cli grade: --expect \"out1=Y\": OUT1 is given twice"},
        {{"--expect", "OUT1=m(1,8)/XYZ", folder},
         "logikon-cli grade: --expect \"OUT1=m(1,8)/XYZ\": column 10: minterm 8 is not a row of XYZ (0 to 7)"},
        {{"--expect", "OUT1=m(1,2)+d(2)/XY", folder},
         "logikon-cli grade: --expect \"OUT1=m(1,2)+d(2)/XY\": column 15: row 2 is both a minterm and a don't-care"},
        {{"--expect", "OUT1=m(1,2)/YX", folder},
         "logikon-cli grade: --expect \"OUT1=m(1,2)/YX\": column 14: expected the variables W X Y Z present, in "
         "that order"},
        {{"--table", bad_table, folder}, "logikon-cli grade: " + bad_table + ": line 3, field 2: expected 0 or 1"},
        {{"--reference", truncated, folder},
         "logikon-cli grade: " + truncated + ": " + MSG_FILE_UNREADABLE + " (100 of 3939 bytes)"},
        {{"--reference", f + "fotis.KYK", folder}, "logikon-cli grade: " + f + "fotis.KYK: " + NOT_COMBINATIONAL},
        {{"--expect", "OUT1=X", (dir / "empty").string()},
         "logikon-cli grade: " + (dir / "empty").string() + ": no .KYK files in the folder"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args = {"grade"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        SCOPED_TRACE(k.message);
        const CliResult r = run_captured(args);
        EXPECT_EQ(r.status, 2);
        // Nothing may be printed before the error is found, so that a script does not take half a
        // report for a whole one.
        EXPECT_EQ(r.out, "");
        // Just the first line is compared, since more text may follow it. Without a line break
        // find gives npos and substr returns the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), k.message);
    }
}

TEST_F(GradeCommand, OptionsEndAtDoubleDash) {
    const std::string odd = save_in_folder("--odd.KYK", two_level(false));
    // The option and its value are joined by '=' here, and the value has an '=' of its own, so the
    // split has to be at the first one. What follows "--" is taken as a file.
    const CliResult r = run_captured({"grade", "--expect=OUT1=X'Z+YZ'", "--", odd});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, odd + ": OUT1 pass 8/8 rows; gates AND=2 OR=1 NOT=2\n1 file: 1 pass\nmean points 1.00 of 1\n");
}

// X'Z + YZ' + X'Y: the last product is the consensus of the other two.
CIRCUIT_DATA with_consensus_term() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    const int not_x = s.gate(KIND_NOT, x);
    const int first = s.gate(KIND_AND, not_x, z);
    const int second = s.gate(KIND_AND, y, s.gate(KIND_NOT, z));
    // X'Y adds nothing: where Z is 1 it is covered by X'Z and where Z is 0 by YZ'. The circuit
    // therefore passes, but costs three products of two literals where two would do.
    s.out_of(s.gate(KIND_OR, s.gate(KIND_OR, first, second), s.gate(KIND_AND, not_x, y)));
    return s.c;
}

// XY + XYZ.
CIRCUIT_DATA with_absorbed_term() {
    CircuitSketch s;
    const int xy = s.gate(KIND_AND, s.add(KIND_X), s.add(KIND_Y));
    // The second AND reuses the XY gate, yet in the multiplied-out form its product is written in
    // full. XY + XYZ counts as 2 terms and 2 + 3 = 5 literals, however few gates it takes.
    s.out_of(s.gate(KIND_OR, xy, s.gate(KIND_AND, xy, s.add(KIND_Z))));
    return s.c;
}

// For kinds that are not themselves a product or a sum, so that the check for minimality has to
// expand the gate: XOR into X'Y + XY', NOR into X'Y'.
CIRCUIT_DATA one_gate(ElementKind kind) {
    CircuitSketch s;
    s.out_of(s.gate(kind, s.add(KIND_X), s.add(KIND_Y)));
    return s.c;
}

// (X+Y)(X'+Z): a minimal product of sums, whose products multiplied out
// keep the consensus YZ.
CIRCUIT_DATA minimal_pos() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    // Multiplied out this is XX' + XZ + X'Y + YZ. XX' is 0 and drops out, which leaves 3 terms
    // with 6 literals, while YZ is not needed for the function.
    s.out_of(s.gate(KIND_AND, s.gate(KIND_OR, x, y), s.gate(KIND_OR, s.gate(KIND_NOT, x), z)));
    return s.c;
}

// Calls grade_circuit directly, without the command line, to look at the verdict, the note and the
// points of one output under each rule.
TEST_F(GradeCommand, MinimalNotesPassingOutputsThatCostMore) {
    struct Case {
        const char* name;
        CIRCUIT_DATA circuit;
        std::string expect;
        MinimalRule rule;
        Verdict verdict;
        std::string note;
    };
    const MinimalRule sop = MinimalRule::Sop;
    const std::string as_sop = "minimal as SOP";
    // With d(7) the minimum is Y + X'Z, 2 terms and 3 literals, so a circuit that is minimal for
    // the exact function no longer is. Read as a POS, X'Z + YZ' distributes into
    // (X'+Y)(X'+Z')(Y+Z), where X'+Y is the redundant sum. XY + XYZ gives the five sums X, Y, X+Y,
    // X+Z and Y+Z, 8 literals in all.
    const Case cases[] = {
        {"two-level, minimal", two_level(false), "OUT1=X'Z+YZ'", sop, Verdict::Pass, as_sop},
        {"NAND only, minimal once multiplied out", nand_only(), "OUT1=X'Z+YZ'", sop, Verdict::Pass, as_sop},
        {"a consensus term", with_consensus_term(), "OUT1=X'Z+YZ'", sop, Verdict::Pass,
         "not minimal: as SOP 3 terms 6 literals, minimum 2 terms 4 literals"},
        {"an absorbed term", with_absorbed_term(), "OUT1=XY", sop, Verdict::Pass,
         "not minimal: as SOP 2 terms 5 literals, minimum 1 term 2 literals"},
        {"minimal only without the don't-care", two_level(false), "OUT1=m(1,2,3,6)+d(7)/XYZ", sop, Verdict::Pass,
         "not minimal: as SOP 2 terms 4 literals, minimum 2 terms 3 literals"},
        {"XOR multiplied out", one_gate(KIND_XOR), "OUT1=X'Y+XY'", sop, Verdict::Pass, as_sop},
        {"NOR multiplied out", one_gate(KIND_NOR), "OUT1=X'Y'", sop, Verdict::Pass, as_sop},
        {"a failing output gets no note", with_absorbed_term(), "OUT1=X", sop, Verdict::Fail, ""},
        // A minimal POS is minimal unless the target asks for a SOP.
        {"a minimal POS, SOP asked for", minimal_pos(), "OUT1=X'Y+XZ", sop, Verdict::Pass,
         "not minimal: as SOP 3 terms 6 literals, minimum 2 terms 4 literals"},
        {"a minimal POS, either", minimal_pos(), "OUT1=X'Y+XZ", MinimalRule::Either, Verdict::Pass, "minimal as POS"},
        {"a minimal POS, POS asked for", minimal_pos(), "OUT1=X'Y+XZ", MinimalRule::Pos, Verdict::Pass,
         "minimal as POS"},
        {"a minimal SOP, POS asked for", two_level(false), "OUT1=X'Z+YZ'", MinimalRule::Pos, Verdict::Pass,
         "not minimal: as POS 3 sums 6 literals, minimum 2 sums 4 literals"},
        {"neither, either asked for", with_absorbed_term(), "OUT1=XY", MinimalRule::Either, Verdict::Pass,
         "not minimal: as SOP 2 terms 5 literals, minimum 1 term 2 literals; as POS 5 sums 8 literals, minimum 2 "
         "sums 2 literals"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GradeTarget target;
        std::string message;
        ASSERT_TRUE(add_expectation(k.expect, target, message)) << message;
        GradeOptions options;
        options.minimal = k.rule;
        const FileGrade grade = grade_circuit(k.circuit, "student.KYK", target, options);
        // Fatal, because the lines below index outputs[0].
        ASSERT_EQ(grade.outputs.size(), 1u);
        EXPECT_EQ(grade.outputs[0].verdict, k.verdict);
        EXPECT_EQ(grade.outputs[0].note, k.note);
        // Points only for a pass that is minimal.
        EXPECT_EQ(grade.points(), k.verdict == Verdict::Pass && k.note.rfind("minimal as", 0) == 0 ? 1 : 0);
    }
}

// An output with nothing wired into it is unsolvable on its own: the other
// outputs are still graded.
TEST_F(GradeCommand, AnUnwiredOutputFailsOnlyItself) {
    CIRCUIT_DATA c = two_level(false);
    place(c, KIND_OUT, 3, 3, 4);  // OUT2, no wire
    const std::string file = save_in_folder("unwired.KYK", c);
    const std::string gates = "; gates AND=2 OR=1 NOT=2\n";
    // OUT2 is not part of the target here, so it is extra like any other and its missing wire
    // costs nothing.
    const CliResult extra = run_captured({"grade", "--expect", "OUT1=X'Z+YZ'", file});
    EXPECT_EQ(extra.status, 0);
    EXPECT_EQ(extra.out, file + ": OUT1 pass 8/8 rows" + gates + file + ": OUT2 extra" + gates +
                             "1 file: 1 pass\nmean points 1.00 of 1\n");
    const CliResult targeted = run_captured({"grade", "--expect", "OUT1=X'Z+YZ'", "--expect", "OUT2=X", file});
    EXPECT_EQ(targeted.status, 1);
    // Once OUT2 is asked for, the file as a whole is unsolvable, yet OUT1 keeps its verdict and
    // its point: 1.00 of 2.
    EXPECT_EQ(targeted.out, file + ": OUT1 pass 8/8 rows" + gates + file + ": OUT2 unsolvable" +
                                "; gates AND=2 OR=1 NOT=2; " + MSG_PROBLEM_AT +
                                "OUT2\n1 file: 1 unsolvable\nmean points 1.00 of 2\n");
}

TEST(GradeReportFields, CsvQuotingAndJsonEscapes) {
    struct Case {
        std::string text, csv, json;
    };
    const Case cases[] = {
        {"class/anna.KYK", "class/anna.KYK", "\"class/anna.KYK\""},
        {"", "", "\"\""},
        {"Ζωή, Β1.kyk", "\"Ζωή, Β1.kyk\"", "\"Ζωή, Β1.kyk\""},
        {"say \"hi\".KYK", "\"say \"\"hi\"\".KYK\"", "\"say \\\"hi\\\".KYK\""},
        {"two\nlines\r.KYK", "\"two\nlines\r.KYK\"", "\"two\\nlines\\r.KYK\""},
        {"back\\slash\ttab\x01", "back\\slash\ttab\x01", "\"back\\\\slash\\ttab\\u0001\""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(csv_field(k.text), k.csv) << k.text;
        EXPECT_EQ(json_string(k.text), k.json) << k.text;
    }
}

TEST_F(GradeCommand, RealExecutableWritesTheSameReport) {
#ifdef LOGIKON_CLI_PATH
    const std::string binary = LOGIKON_CLI_PATH;
#else
    const std::string binary;
#endif
    // A build without the command-line program skips the test instead of failing it.
    if (binary.empty() || ::access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "logikon-cli not built";
    const fs::path out = dir / "report.csv";
    // The single quotes keep the shell from splitting paths at spaces. The report goes beside the
    // class folder, so it does not become part of what is graded.
    const std::string command =
        "'" + binary + "' grade --reference '" + reference + "' --csv '" + folder + "' >'" + out.string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only if the
    // process ended by itself and was not killed by a signal.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(slurp(out), run_captured({"grade", "--reference", reference, "--csv", folder}).out);
}

}  // namespace
}  // namespace logikon
