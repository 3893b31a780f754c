// The desktop program's command line as the file manager uses it: one file
// opens, anything more is refused with one line and exit status 2. Qt's own
// options are taken out before the count.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "files/kyk_file.h"
#include "model/message_sink.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

#ifdef LOGIKON_PROGRAM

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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (platform_from_environment) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString runtime = dir_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir_.path());
        program.start(QStringLiteral(LOGIKON_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    QTemporaryDir dir_;
    QString circuit_;
};

TEST_F(ProgramArguments, MoreThanOneFileIsRefusedWithOneLineAndStatusTwo) {
    struct Case {
        const char* what;
        QStringList arguments;
        bool platform_from_environment;
    };
    const Case cases[] = {
        {"two files", {QStringLiteral("AND.KYK"), QStringLiteral("OR.KYK")}, true},
        {"a file and an option", {QStringLiteral("AND.KYK"), QStringLiteral("--verbose")}, true},
        {"Qt's platform option, then two files",
         {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("AND.KYK"), QStringLiteral("b")},
         false},
    };
    for (const Case& c : cases) {
        QProcess program;
        start(program, c.arguments, c.platform_from_environment);
        ASSERT_TRUE(program.waitForFinished(30000)) << c.what;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(program.exitCode(), 2) << c.what;
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << c.what << ": " << errors.toStdString();
        EXPECT_TRUE(errors.startsWith(QLatin1String("logikon: "))) << c.what << ": " << errors.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << c.what;
    }
}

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
    };
    for (const Case& c : cases) {
        QProcess program;
        start(program, c.arguments, c.platform_from_environment);
        EXPECT_FALSE(program.waitForFinished(2000))
            << c.what << ": ended with " << program.exitCode() << ": " << program.readAllStandardError().toStdString();
        program.kill();
        program.waitForFinished(10000);
    }
}

#endif

}  // namespace
}  // namespace logikon
