// The desktop program's command line: one file opens (as the file manager
// hands it over); --help and --version print and end without a display;
// anything else is refused with the usage and exit status 2. Qt's own options
// are taken out first.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "circuit/message_sink.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

#ifdef LOGIKON_PROGRAM

// Gives each test a temporary directory holding a real circuit file and starts the real program
// inside it. The program's working directory is that directory, so the cases can name the file as
// plain AND.KYK or by the full path in circuit_.
class ProgramArguments : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        circuit_ = dir_.filePath(QStringLiteral("AND.KYK"));
        RecordingSink sink;
        ASSERT_TRUE(save_circuit(circuit_.toStdString(), typical_circuit(), sink));
    }

    // Starts the program; the platform comes from the environment unless the
    // arguments name it.
    void start(QProcess& program, const QStringList& arguments, bool platform_from_environment) {
        // The child inherits the environment without the display and platform settings of the
        // machine running the tests. When platform_from_environment is false, a platform can come
        // only from the arguments or from Qt's own default.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (platform_from_environment) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString runtime = dir_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        // Qt warns on standard error about a runtime directory that is missing or open to others.
        // The tests read that channel closely, so the directory exists and is the owner's alone
        // before the program starts.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir_.path());
        program.start(QStringLiteral(LOGIKON_PROGRAM), arguments);
        // gtest allows a fatal assertion only in a function returning void, so the caller passes
        // in the process it owns. A failure here leaves this helper but does not end the calling
        // test.
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    QTemporaryDir dir_;
    QString circuit_;
};

TEST_F(ProgramArguments, UsageErrorsAreRefusedWithTheUsageAndStatusTwo) {
    struct Case {
        const char* what;
        QStringList arguments;
        bool platform_from_environment;
        const char* error;
    };
    // Cases with false either name the platform in their arguments or show that the refusal needs
    // none. OR.KYK and b are not created by the fixture: the expected message is about the number
    // of files.
    const Case cases[] = {
        {"two files", {QStringLiteral("AND.KYK"), QStringLiteral("OR.KYK")}, true, "too many arguments"},
        {"a file and an unknown option",
         {QStringLiteral("AND.KYK"), QStringLiteral("--verbose")},
         true,
         "Unknown option 'verbose'"},
        {"an unknown option without a display", {QStringLiteral("--verbose")}, false, "Unknown option 'verbose'"},
        {"an unknown short option", {QStringLiteral("-x")}, true, "Unknown option 'x'"},
        {"Qt's platform option, then two files",
         {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("AND.KYK"), QStringLiteral("b")},
         false,
         "too many arguments"},
        {"Qt's options in both forms, then an unknown one",
         {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("-style=fusion"),
          QStringLiteral("-reverse"), QStringLiteral("--exma")},
         false,
         "Unknown option 'exma'"},
    };
    for (const Case& c : cases) {
        QProcess program;
        start(program, c.arguments, c.platform_from_environment);
        ASSERT_TRUE(program.waitForFinished(30000)) << c.what;
        // Checked beside the exit code because the code of a crashed process means nothing.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(program.exitCode(), 2) << c.what;
        const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 2) << c.what;
        EXPECT_TRUE(lines[0].startsWith(QLatin1String("logikon: "))) << c.what << ": " << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.error))) << c.what << ": " << lines[0].toStdString();
        EXPECT_EQ(lines[1], QLatin1String("Usage: logikon [options] [FILE.KYK]")) << c.what;
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << c.what;
    }
}

// Help and version need no display: they are answered before the
// application object exists.
TEST_F(ProgramArguments, HelpAndVersionPrintAndEndWithoutADisplay) {
    struct Case {
        QStringList arguments;
        QString first_line;
    };
    // The version is joined at compile time, so LOGIKON_VERSION has to be defined as a quoted
    // string literal.
    const QString version = QStringLiteral("logikon " LOGIKON_VERSION);
    const QString usage = QStringLiteral("Usage: logikon [options] [FILE.KYK]");
    // A file beside --help does not stop the help. The xcb case names a platform that needs an X
    // server while DISPLAY is removed, so status 0 shows that the version is answered without
    // loading the platform.
    const Case cases[] = {
        {{QStringLiteral("--help")}, usage},
        {{QStringLiteral("-h")}, usage},
        {{QStringLiteral("AND.KYK"), QStringLiteral("--help")}, usage},
        {{QStringLiteral("--version")}, version},
        {{QStringLiteral("-v")}, version},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--version")}, version},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        QProcess program;
        start(program, c.arguments, false);
        ASSERT_TRUE(program.waitForFinished(30000)) << what;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(program.exitCode(), 0) << what;
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        // Only the first line is fixed, so the option list in the help can change without touching
        // this test.
        EXPECT_EQ(out.section(QLatin1Char('\n'), 0, 0), c.first_line) << what << ": " << out.toStdString();
        EXPECT_TRUE(out.endsWith(QLatin1Char('\n'))) << what;
        EXPECT_TRUE(program.readAllStandardError().isEmpty()) << what;
    }
}

#ifdef LOGIKON_MAN_PAGE
// Every option --help lists ("  -h, --help  ...") is a term of the OPTIONS
// section of logikon(1) ("*-h*, *--help*").
TEST_F(ProgramArguments, EveryOptionOfTheHelpIsInTheManualPage) {
    QFile page_file(QStringLiteral(LOGIKON_MAN_PAGE));
    ASSERT_TRUE(page_file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(page_file.readAll());
    const qsizetype at = page.indexOf(QLatin1String("\n# OPTIONS\n"));
    ASSERT_GE(at, 0);
    // The section runs from its own heading to the next one. The match at "at" begins with the
    // newline before the heading, so the search starts one character later in order not to find
    // the same heading again.
    const QString options_section = page.mid(at, page.indexOf(QLatin1String("\n# "), at + 1) - at);

    QProcess program;
    start(program, {QStringLiteral("--help")}, false);
    ASSERT_TRUE(program.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));
    int options = 0;
    bool in_options = false;
    // "Options:" opens the list and an empty line closes it, so lines in other blocks of the help
    // are not taken for options.
    for (const QString& line : lines) {
        if (line == QLatin1String("Options:")) {
            in_options = true;
        } else if (line.isEmpty()) {
            in_options = false;
        } else if (in_options && line.startsWith(QLatin1String("  -"))) {
            // Two spaces end the column of names: "  -h, --help  ..." gives "-h, --help", which
            // splits into -h and --help. Cutting each name at its first space drops a value
            // placeholder, and the asterisks give the manual's form, *--help*.
            const QString names = line.trimmed().section(QLatin1String("  "), 0, 0);
            for (const QString& name : names.split(QLatin1String(", "))) {
                const QString term = QLatin1Char('*') + name.section(QLatin1Char(' '), 0, 0) + QLatin1Char('*');
                EXPECT_TRUE(options_section.contains(term)) << "logikon(1) does not describe " << term.toStdString();
                ++options;
            }
        }
    }
    // Without a minimum, a help text whose layout no longer matches the parsing above would pass
    // with nothing compared.
    EXPECT_GE(options, 4) << "-h, --help, -v, --version at least";
}
#endif

// With one file the program starts and keeps running (the window shows the
// circuit; only a real display shows that, so here it is that it stays up).
TEST_F(ProgramArguments, OneFileStartsTheProgram) {
    struct Case {
        const char* what;
        QStringList arguments;
        bool platform_from_environment;
    };
    const Case cases[] = {
        {"a file by its full path", {circuit_}, true},
        {"Qt's platform option, then a file",
         {QStringLiteral("-platform"), QStringLiteral("offscreen"), circuit_},
         false},
        {"a file named after the end of the options",
         {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("--"), circuit_},
         false},
    };
    for (const Case& c : cases) {
        QProcess program;
        start(program, c.arguments, c.platform_from_environment);
        // Here a timeout is the success: false after two seconds means that the program is still
        // running. Each case therefore takes at least that long when it passes.
        EXPECT_FALSE(program.waitForFinished(2000))
            << c.what << ": ended with " << program.exitCode() << ": " << program.readAllStandardError().toStdString();
        // The process is ended and waited for before its QProcess goes out of scope and before the
        // next case starts.
        program.kill();
        program.waitForFinished(10000);
    }
}

#endif

}  // namespace
}  // namespace logikon
