/*
 * Runs one command line: settles the language, finds the command and either prints its help or
 * hands it the remaining words. run_cli takes a leading --language off, sets the language for the
 * run and passes the rest to dispatch, which answers a leading --help or --version itself and
 * looks other words up in COMMANDS. That table also feeds the usage and help printers, so a
 * command and its help hang on one row. The language is kept in an environment variable too, which
 * the whole process shares, so RunLanguage has to be alive before dispatch starts and until it
 * returns.
 */
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>

#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "texts/texts.h"

namespace logikon {

namespace {

constexpr const char* PROGRAM = "logikon-cli";
constexpr const char* OPTION_HELP = "--help";
constexpr const char* OPTION_HELP_SHORT = "-h";
constexpr const char* OPTION_VERSION = "--version";
constexpr const char* OPTION_VERSION_SHORT = "-v";
// Recognised only as the first word of the line, with its value in the next word or after a =;
// behind the command's name it is passed on to the command like any other word.
constexpr const char* OPTION_LANGUAGE = "--language";
// The variable that chooses the language when --language does not; the
// drawing module reads it too.
constexpr const char* LANGUAGE_VARIABLE = "LOGIKON_LANGUAGE";
// The options every command takes, after its own.
constexpr const char* COMMON_OPTION_LINES =
    "  -h, --help          print this help and exit\n"
    "  --                  end the options: what follows are file names, even\n"
    "                      those that begin with a dash\n";
// Follows the lines made from COMMANDS, both in the help and under a usage error; the seven
// leading spaces line it up with what stands after "usage: ".
constexpr const char* GENERAL_USAGE =
    "       logikon-cli --help | --version | COMMAND --help\n"
    "       logikon-cli --language el|en COMMAND ...\n";
// States the rules common to the commands. The code here keeps to its exit statuses: a bad
// language, no command or an unknown one gives 2, and help that cannot be written gives 1.
constexpr const char* GENERAL_HELP_TAIL =
    "\n"
    "LOGIKON's engine without windows, for many circuit files (.KYK) at once.\n"
    "The solver's messages go to stderr, one line each.\n"
    "\n"
    "\n"
    "--language en (or LOGIKON_LANGUAGE=en) gives the messages and notes of the\n"
    "solver, the file reader and the grading in English; el or neither keeps\n"
    "them as they are (Greek).\n"
    "\n"
    "Exit status: 0 done; 1 the command's own failure (see COMMAND --help);\n"
    "2 a usage error or a file that cannot be read.\n";

// One row per command: what the dispatcher runs and what --help says of it.
// A new command is one more row.
struct CliCommand {
    // Compared with the first word exactly, capitals included, so it must be unique: the first row
    // that matches is the one that runs.
    const char* name;
    // Gets the words after the command's name, without a leading --language, and its result
    // becomes the exit status. It is not called when those words ask for help.
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Leaves out the program's and the command's name, which print_command_usage puts before each
    // form; a continuation line brings its own indent and is printed as it stands.
    const char* usage;        // the arguments after the command's name; one form a line
    const char* summary;      // one line for the list of commands
    // Ends with a line break: print_command_help puts only one more before "Options:", and the two
    // together make the blank line between the sections.
    const char* description;  // what it reads and prints
    // May be empty, as for describe; the common options then stand alone under the heading. When
    // it is not, its last line has to be ended, or -h would run on in the same line.
    const char* options;      // one line or more per option; -h, --help follows
    const char* exit_status;  // one line or more per status
};

// The order of the rows is the order of the usage lines and of the list in the help; it does not
// affect which command is found, as the names differ. The texts are plain data that nothing here
// compares with what a command accepts, so a changed option needs its row changed by hand. build
// has its usage a second time as BUILD_USAGE in build_command.cpp, for its own errors.
constexpr CliCommand COMMANDS[] = {
    {"solve", solve_command, "[--outputs-only] FILE.KYK", "print every gate's and output's expression",
     "Solves the circuit and prints what the result box shows: one line per\n"
     "gate and output, its name and its expression in prime notation\n"
     "(AND1   -> XY).\n",
     "  --outputs-only      print the outputs' lines only\n",
     "  0  solved\n"
     "  1  the solver reported a problem, or standard output could not be\n"
     "     written\n"
     "  2  a usage error or a file that cannot be read\n"},
    {"table", table_command, "[--csv | --latex] FILE.KYK", "print the truth table of the outputs",
     "Prints the truth table of every output over all combinations of the\n"
     "variables: a header (X Y | OUT1), then one row per combination\n"
     "(0 0 | 0), the variables in the order W X Y Z.\n",
     "  --csv               comma-separated: X,Y,OUT1 then 0,0,0\n"
     "  --latex             a LaTeX tabular, a rule under the header\n",
     "  0  printed\n"
     "  1  no table could be made (the reason on stderr), or standard output\n"
     "     could not be written\n"
     "  2  a usage error or a file that cannot be read\n"},
    {"render", render_command, "[--size WxH] [--values] FILE.KYK OUT.png|OUT.svg|OUT.pdf",
     "draw the canvas into a PNG, SVG or PDF file",
     "Draws the canvas as the program shows it (the grid, then the circuit)\n"
     "into a PNG image, an SVG drawing or a one-page PDF, by the output's\n"
     "extension in any case. In the SVG and the PDF the lines are vector\n"
     "paths and the labels real text. The circuit file itself is refused as\n"
     "the output.\n",
     "  --size WxH          the image's size in pixels, each side 1 to 16384\n"
     "                      (default 1536x648)\n"
     "  --values            solve first and show the values as the program's\n"
     "                      show-values switch does\n",
     "  0  written\n"
     "  1  the picture could not be written, or with --values the solver\n"
     "     reported a problem\n"
     "  2  a usage error or a file that cannot be read\n"},
    {"report", report_command,
     "[--no-answers] [--keep table|expressions|canonical]... FILE.KYK OUT.pdf\n"
     "[--no-answers] --exercise \"m(...)/VARS\" OUT.pdf\n"
     "--assignment TASK.KYKA OUT.pdf",
     "write a worksheet report as a PDF",
     "Writes a report of the circuit on A4 pages (one, a second where the\n"
     "content needs it): the file's name, the circuit's picture, every gate's\n"
     "and output's expression, the truth table and, for each output, its\n"
     "minterms and maxterms, its minimal sum of products and product of sums\n"
     "and its Karnaugh map with the loops of the first minimal cover. The text\n"
     "is real text, its fonts embedded. --exercise makes the sheet of an\n"
     "exercise line (exercise prints them), --assignment the statement of an\n"
     "assignment (never its targets).\n",
     "  --no-answers        a worksheet: no expression, no output values in the\n"
     "                      table, no minterms, maxterms or minimal forms, the\n"
     "                      maps empty; a line for name, class and date\n"
     "  --keep PART         with --no-answers, keep a part: table (its output\n"
     "                      values), expressions or canonical; repeatable\n"
     "  --exercise LINE     the sheet of a function m(1,2,3,6)+d(4,5)/XYZ\n"
     "  --assignment TASK.KYKA  the statement of an assignment file\n",
     "  0  written\n"
     "  1  no table could be made (the reason on stderr), or the report\n"
     "     could not be written\n"
     "  2  a usage error, an exercise line that cannot be read, or a file that\n"
     "     cannot be read\n"},
    {"simplify", simplify_command,
     "[--steps] [--json | --latex] FILE.KYK\n"
     "[--steps] [--json | --latex] --vars VARS --minterms LIST [--dontcares LIST]\n"
     "[--steps] [--json | --latex] --expr EXPRESSION [--vars VARS]",
     "print the minimal sums of products and products of sums",
     "Prints every output of the circuit (or the function F given by its\n"
     "minterms or by an expression): its minterms and maxterms, every minimal\n"
     "sum of products and product of sums (fewest terms, then fewest\n"
     "literals), the prime implicants and the essential ones.\n",
     "  --vars VARS         the variables, in the order W X Y Z (XYZ)\n"
     "  --minterms LIST     the rows that are 1 (1,2,3,6), numbered over VARS\n"
     "  --dontcares LIST    the rows that are don't-cares (4,5)\n"
     "  --expr EXPRESSION   an expression (X'Y+XY'); its variables, or VARS\n"
     "  --steps             the worked Quine-McCluskey steps too\n"
     "  --json              one JSON object instead of text\n"
     "  --latex             the lists and the covers in LaTeX math, each\n"
     "                      complemented letter under its own bar\n",
     "  0  printed\n"
     "  1  the circuit could not be solved or has no outputs (the reason on\n"
     "     stderr), or the output could not be written\n"
     "  2  a usage error, an expression that cannot be read (with its column)\n"
     "     or a file that cannot be read\n"},
    {"grade", grade_command,
     "(--reference REF.KYK | --expect OUTn=EXPR... | --table TARGET.csv |\n"
     "                         --assignment TASK.KYKA) [--gates KINDS] [--minimal[=sop|pos|either]]\n"
     "                         [--allow-sparse] [--recursive] [--by-student] [--csv | --json] [--excel]\n"
     "                         FILE.KYK|FOLDER...",
     "grade circuit files against a target",
     "Grades every file (a folder stands for its .KYK files, any case, sorted\n"
     "by name) against the target outputs: pass, fail (with the first wrong\n"
     "row), missing, unsolvable, unreadable (with the reason) or forbidden,\n"
     "the rows checked and correct, and the gates on a path to an output by\n"
     "kind (a gate on none is noted as unused); outputs beyond the target are\n"
     "listed as extra. Each target output is worth its points (1, or as the\n"
     "assignment says), earned when it passes (and is minimal when asked).\n"
     "Then a summary (23 files: 19 pass, 3 fail, ...) and the mean points.\n",
     "  --reference REF.KYK every output of a reference circuit\n"
     "  --expect OUTn=EXPR  an output as an expression (OUT1=X'Z+YZ') or as\n"
     "                      minterms (OUT1=m(1,2,3,6)+d(4,5)/XYZ); repeatable\n"
     "  --table TARGET.csv  a table as the table command's --csv prints it;\n"
     "                      '-' and rows left out are don't-cares; ';' and a\n"
     "                      BOM are read too\n"
     "  --assignment TASK.KYKA  the targets, gates, minimality and points\n"
     "                      of an assignment file\n"
     "  --gates KINDS       the gate kinds allowed (NAND,NOT), a most per kind\n"
     "                      optional (AND:3); others forbidden\n"
     "  --minimal [RULE]    a passing output must be a minimal SOP (sop), POS\n"
     "                      (pos) or either (the default); noted, no points\n"
     "  --allow-sparse      grade on a table whose rows are mostly don't-cares\n"
     "  --recursive         grade the .KYK files of sub-folders too\n"
     "  --by-student        a gradebook: one row per file with the student's\n"
     "                      name, points, each output's expression, wrong rows\n"
     "                      and a sentence of feedback in Greek\n"
     "  --csv               a CSV report (file,output,verdict,...)\n"
     "  --json              a JSON report, one object per file\n"
     "  --excel             CSV for a spreadsheet: a BOM and ';' separators\n",
     "  0  every file passes\n"
     "  1  some file does not pass, or standard output could not be written\n"
     "  2  a usage error, an unreadable reference, table or assignment, or an\n"
     "     expectation that cannot be read\n"},
    {"build", build_command,
     "[--gates and-or-not|nand|nor|any] [--form sop|pos] [--cover N] [--json]\n"
     "                         (--expr [OUTn=]EXPR ... | --vars VARS --minterms LIST [--dontcares LIST]\n"
     "                         | --table TARGET.csv | --from FILE.KYK [--structural]) OUT.KYK",
     "build a circuit from functions and write it as a circuit file",
     "Builds a circuit of the target outputs in the gate set chosen, lays it\n"
     "out on the grid (variables left, outputs right, no wire through a box\n"
     "or along another), checks it with the solver and writes OUT.KYK whole or\n"
     "not at all. Prints the gates by kind, the depth and the cover used.\n",
     "  --gates SET         and-or-not (default), nand, nor, or any (the fewest\n"
     "                      gates found over every kind)\n"
     "  --form sop|pos      the two-level form built from (default sop; pos\n"
     "                      for nor)\n"
     "  --cover N           the N-th optimal cover, in simplify's order\n"
     "  --expr [OUTn=]EXPR  an output as an expression; repeatable (OUT1,\n"
     "                      OUT2, ... in order when unnamed)\n"
     "  --vars VARS         with --minterms: the variables (XYZ)\n"
     "  --minterms LIST     the rows that are 1; --dontcares LIST the don't-cares\n"
     "  --table TARGET.csv  a table as grade --table reads it\n"
     "  --from FILE.KYK     every output of a circuit, built anew\n"
     "  --structural        with --from and --gates nand|nor: keep the circuit's\n"
     "                      structure, each gate replaced by its NAND/NOR form\n"
     "  --json              one JSON object instead of text\n",
     "  0  written\n"
     "  1  the circuit does not fit the grid (the numbers on stderr), or a\n"
     "     file could not be written\n"
     "  2  a usage error, an expression that cannot be read (with its column)\n"
     "     or a file that cannot be read\n"},
    {"assignment", assignment_command,
     "new --title TITLE [--text TEXT] (--expect OUTn=EXPR... | --table TARGET.csv |\n"
     "                         --reference REF.KYK) [--gates KINDS] [--minimal sop|pos|either]\n"
     "                         [--check verdict|row|none] [--exam] [--start FILE.KYK]\n"
     "                         [--points N|OUTn=N]... [--allow-sparse] OUT.KYKA\n"
     "show [--answers] TASK.KYKA",
     "write or print an assignment file (.KYKA)",
     "new writes an assignment: a title, the statement, a target per output,\n"
     "the gate kinds allowed, whether the answer must be minimal, how much the\n"
     "student's check may tell, exam mode, a starting circuit and the points.\n"
     "Opened in LOGIKON, it shows the task beside the canvas and checks the\n"
     "student's circuit; grade --assignment grades by it. show prints it,\n"
     "without the targets unless --answers. The file is UTF-8 text: a student\n"
     "who opens it in an editor reads the targets; it is a contract, not a\n"
     "secret.\n",
     "  --title TITLE       the title (new, required)\n"
     "  --text TEXT         the statement; \\n breaks a line\n"
     "  --expect OUTn=EXPR  a target as grade takes it; repeatable\n"
     "  --table TARGET.csv  the targets as a table (embedded in the file)\n"
     "  --reference REF.KYK the outputs of a model circuit (embedded as tables)\n"
     "  --gates KINDS       the kinds allowed (AND,OR,NOT or AND:3,OR)\n"
     "  --minimal RULE      the answer must be minimal: sop, pos or either\n"
     "  --check LEVEL       what the check tells: verdict (right or wrong, the\n"
     "                      default), row (also the first wrong row) or none\n"
     "  --exam              exam mode for as long as the assignment is open\n"
     "  --start FILE.KYK    the circuit the student starts from\n"
     "  --points N|OUTn=N   points per output (default 1); repeatable\n"
     "  --allow-sparse      accept a table whose rows are mostly don't-cares\n"
     "  --answers           show: print the targets too\n",
     "  0  written or printed\n"
     "  1  the file or standard output could not be written\n"
     "  2  a usage error, a target that cannot be read, or a file that cannot\n"
     "     be read\n"},
    {"describe", describe_command, "FILE.KYK", "print the circuit as text, element by element",
     "Solves the circuit and prints it as text for a reader who cannot see\n"
     "the figure: a heading with the counts, then one line per element (the\n"
     "variables, the gates, the outputs): its name, its cell and place, what\n"
     "feeds it and what it feeds, its expression and its value.\n",
     "",
     "  0  printed\n"
     "  1  the solver reported a problem (the elements are described without\n"
     "     expressions and values), or standard output could not be written\n"
     "  2  a usage error or a file that cannot be read\n"},
    {"exercise", exercise_command, "--vars 3|4 [--seed N] [--count K] [--dontcares] [--unique]",
     "print generated target functions for practice",
     "Prints K target functions of X Y Z (--vars 3) or W X Y Z (--vars 4),\n"
     "one a line in the form grade --expect reads (m(1,2,3,6)+d(4,5)/XYZ),\n"
     "then the cost of its minimal sum of products (2 terms, 4 literals).\n"
     "No function comes twice, none is constant and none is a single\n"
     "product. The same seed gives the same functions on every machine (the\n"
     "generator is SplitMix64); without --seed a fresh seed is told on stderr.\n",
     "  --vars 3|4          three or four variables\n"
     "  --seed N            the generator's seed, 0 to 18446744073709551615\n"
     "  --count K           how many functions, 1 to 100 (default 1)\n"
     "  --dontcares         each function has don't-cares too\n"
     "  --unique            only functions with exactly one minimal sum of\n"
     "                      products\n",
     "  0  printed\n"
     "  1  fewer functions of the kind asked for exist than K (those found are\n"
     "     printed), or the output could not be written\n"
     "  2  a usage error\n"},
};

// A command's usage lines: each line of its usage is one form of the
// command, a line that begins with a space continues the one before.
void print_command_usage(const CliCommand& command, std::ostream& to, const char* lead) {
    // The stream holds a copy of the usage and is read line by line. For report, called with
    // "usage: ", the three forms come out as one line that begins with "usage: logikon-cli report"
    // and two that begin with seven spaces and the same names.
    std::istringstream forms(command.usage);
    std::string form;
    while (std::getline(forms, form)) {
        // rfind with position 0 looks at the start only, so a space further on does not count.
        // Such a line goes out without lead and names: build prints one line with its name and two
        // without.
        if (form.rfind(' ', 0) == 0) {
            to << form << '\n';
        } else {
            to << lead << PROGRAM << ' ' << command.name << ' ' << form << '\n';
        }
        // Seven spaces, the width of "usage: ", so that the second and later forms line up under
        // the first.
        lead = "       ";
    }
}

void print_usage(std::ostream& to) {
    // The word "usage: " belongs before the first command alone. print_command_usage changes only
    // its own copy of the pointer, so the loop has to replace lead itself after the first row.
    const char* lead = "usage: ";
    for (const CliCommand& command : COMMANDS) {
        print_command_usage(command, to, lead);
        lead = "       ";
    }
}

void print_general_help(std::ostream& out) {
    print_usage(out);
    out << GENERAL_USAGE << "\nCommands:\n";
    for (const CliCommand& command : COMMANDS) {
        std::string name = command.name;
        // Pads the name to 10 characters, or to one more than its length when that is larger, so
        // at least one space parts it from the summary: solve gets five spaces, while assignment,
        // 10 long, is widened to 11 and its summary starts one column further right. The explicit
        // size_t is needed because max wants both arguments of one type, and 10 alone is an int.
        name.resize(std::max<std::size_t>(10, name.size() + 1), ' ');
        out << "  " << name << command.summary << '\n';
    }
    out << GENERAL_HELP_TAIL;
}

void print_command_help(const CliCommand& command, std::ostream& out) {
    print_command_usage(command, out, "usage: ");
    out << '\n'
        << command.description << "\nOptions:\n"
        << command.options << COMMON_OPTION_LINES << "\nExit status:\n"
        << command.exit_status;
}

// --help or -h among the command's options (before a "--").
bool asks_for_help(const std::vector<std::string>& args) {
    // Stops at the first "--" because the words after it are file names: in build -- --help the
    // last word is a file and build runs. A word counts only when it equals the option as a whole.
    for (const std::string& arg : args) {
        if (arg == OPTIONS_END) return false;
        if (arg == OPTION_HELP || arg == OPTION_HELP_SHORT) return true;
    }
    return false;
}

// What --help and --version print is the command's whole output: a failed
// write (a full disk, a closed pipe) is a failure, said on err.
int written(std::ostream& out, std::ostream& err, const std::string& command = {}) {
    // The default empty command is for the general help and --version, which belong to no command;
    // a command's help passes its name. The boolean becomes a status, 0 for written and 1 for not.
    return standard_output_written(out, command, err) ? 0 : 1;
}

// Sets the language for one run and the variable the drawing module reads,
// then puts both back as they were.
class RunLanguage {
public:
    explicit RunLanguage(Language language) : scoped_(language) {
        // The old value is copied into a string before setenv, because the pointer from getenv may
        // no longer hold once the variable is changed. A null pointer means not set and leaves
        // before_ empty, while a variable set to nothing is kept as an empty string.
        const char* before = std::getenv(LANGUAGE_VARIABLE);
        if (before != nullptr) before_ = before;
        ::setenv(LANGUAGE_VARIABLE, language_code(language), 1);
    }
    // Keeps the two cases apart: a variable that was there gets its old value, even an empty one,
    // and one that was not there is removed, so the process does not end up with a
    // LOGIKON_LANGUAGE it never had. scoped_ is destroyed after this body, so the environment goes
    // back first.
    ~RunLanguage() {
        if (before_) {
            ::setenv(LANGUAGE_VARIABLE, before_->c_str(), 1);
        } else {
            ::unsetenv(LANGUAGE_VARIABLE);
        }
    }
    RunLanguage(const RunLanguage&) = delete;
    RunLanguage& operator=(const RunLanguage&) = delete;

private:
    ScopedLanguage scoped_;
    std::optional<std::string> before_;
};

// Declared ahead because run_cli calls it and stands before its definition. The unnamed namespace
// opened again below is the same one, so this is the function defined there and not a second one.
int dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // --language el|en (or --language=en) before the command, else the
    // variable, else Greek: the messages as they have always been.
    std::vector<std::string> rest = args;
    // Stays empty when no option was given, which differs from an empty value: --language= gives
    // an empty string that hides the variable and selects Greek.
    std::optional<std::string> asked;
    if (!rest.empty() && rest[0] == OPTION_LANGUAGE) {
        // Two words are needed, the option and its value; testing that here also keeps rest[1] and
        // the erase of two elements in range. A line of just --language en passes: rest is then
        // empty and dispatch answers with the usage and 2.
        if (rest.size() < 2) {
            err << PROGRAM << ": " << OPTION_LANGUAGE << " needs a value: el or en\n";
            return 2;
        }
        asked = rest[1];
        rest.erase(rest.begin(), rest.begin() + 2);
    } else if (!rest.empty() && rest[0].rfind(std::string(OPTION_LANGUAGE) + "=", 0) == 0) {
        // Cuts off the name and the sign: --language is 10 characters long, so --language=en is
        // cut at 11 and leaves en.
        asked = rest[0].substr(std::string_view(OPTION_LANGUAGE).size() + 1);
        rest.erase(rest.begin());
    }
    const char* variable = std::getenv(LANGUAGE_VARIABLE);
    // The text is copied into chosen here, before RunLanguage overwrites the variable that the
    // pointer belongs to. A variable set to nothing is treated like one not set.
    const std::string chosen = asked ? *asked : (variable != nullptr ? variable : "");
    std::optional<Language> language = chosen.empty() ? Language::greek : language_from_code(chosen);
    if (!language) {
        // Names whichever of the two supplied the value, so a bad LOGIKON_LANGUAGE is not mistaken
        // for a bad option. Such a value ends the run before dispatch, so even --help is not
        // printed.
        err << PROGRAM << ": " << (asked ? OPTION_LANGUAGE : LANGUAGE_VARIABLE) << ": '" << chosen
            << "' is not one of el, en\n";
        return 2;
    }
    // Has to be a named object: a temporary would be destroyed at the end of this line and
    // dispatch would run with the old language. As a local it is undone only after dispatch has
    // returned its status.
    const RunLanguage run(*language);
    return dispatch(rest, out, err);
}

namespace {

int dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No command is an error, so the usage goes to err with 2; the same lines asked for by --help
    // go to out with 0.
    if (args.empty()) {
        print_usage(err);
        err << GENERAL_USAGE;
        return 2;
    }
    const std::string& first = args[0];
    if (first == OPTION_HELP || first == OPTION_HELP_SHORT) {
        print_general_help(out);
        return written(out, err);
    }
    if (first == OPTION_VERSION || first == OPTION_VERSION_SHORT) {
        out << PROGRAM << ' ' << LOGIKON_VERSION << '\n';
        return written(out, err);
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const CliCommand& command : COMMANDS) {
        if (first != command.name) continue;
        // Tested before run, so help is printed even if the other words are wrong or incomplete,
        // and the command itself does not start.
        if (asks_for_help(rest)) {
            print_command_help(command, out);
            return written(out, err, command.name);
        }
        return command.run(rest, out, err);
    }
    // The loop returns for a known name, so only an unknown one arrives here.
    err << PROGRAM << ": unknown command '" << first << "'\n";
    print_usage(err);
    err << GENERAL_USAGE;
    return 2;
}

}  // namespace

}  // namespace logikon
