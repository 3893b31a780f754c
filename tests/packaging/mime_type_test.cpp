// The circuit file type as a file manager sees it: the XML we install, built
// into a MIME database of its own and read back through QMimeDatabase.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>
#include <string>

namespace {

// These two names are compared with the type attributes in the XML and with the names
// QMimeDatabase returns, so they must match the installed XML letter for letter.
constexpr const char* CIRCUIT_TYPE = "application/x-logikon-circuit";
constexpr const char* ASSIGNMENT_TYPE = "application/x-logikon-assignment";
constexpr const char* MIME_NAMESPACE = "http://www.freedesktop.org/standards/shared-mime-info";

TEST(MimeXml, DeclaresTheCircuitTypeWithBothGlobsAndComments) {
    QFile file(QStringLiteral(LOGIKON_MIME_XML));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);

    // Sets collapse repeats: both types bring comments in the same languages, and each language is
    // kept once. So this test tells which values occur, not how often or under which type; the
    // database tests below tie the names and globs to their types.
    std::set<std::string> types;
    std::set<std::string> comment_languages;
    std::set<std::string> globs;
    std::string root;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = xml.name().toString();
        // root stays empty until the first start element, so that element alone is taken as the
        // root and has its namespace checked.
        if (root.empty()) {
            root = name.toStdString();
            EXPECT_EQ(xml.namespaceUri().toString().toStdString(), MIME_NAMESPACE);
        } else if (name == QLatin1String("mime-type")) {
            types.insert(xml.attributes().value(QLatin1String("type")).toString().toStdString());
        } else if (name == QLatin1String("comment")) {
            // A comment without xml:lang yields an empty value, which is the "" entry expected
            // below. The attribute has to be read before readElementText, which moves the reader
            // on to the closing tag.
            comment_languages.insert(xml.attributes().value(QLatin1String("xml:lang")).toString().toStdString());
            EXPECT_FALSE(xml.readElementText().trimmed().isEmpty());
        } else if (name == QLatin1String("glob")) {
            globs.insert(xml.attributes().value(QLatin1String("pattern")).toString().toStdString());
        }
    }
    // atEnd is also true after a parse error, so malformed XML leaves the loop like a complete
    // document; this check has to come before the sets are judged.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    EXPECT_EQ(root, "mime-info");
    EXPECT_EQ(types, (std::set<std::string>{CIRCUIT_TYPE, ASSIGNMENT_TYPE}));
    // The untranslated comment is the English one.
    EXPECT_EQ(comment_languages, (std::set<std::string>{"", "el"}));
    EXPECT_EQ(globs, (std::set<std::string>{"*.KYK", "*.kyk", "*.KYKA", "*.kyka"}));
}

// Builds a database from our XML alone and points Qt at it; must run before
// anything in the process has asked QMimeDatabase.
class MimeDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // update-mime-database reads the packages directory below the directory it is given. So
        // the XML goes to share/mime/packages, the tool gets share/mime, and Qt, which adds the
        // mime part itself, gets share.
        const QString packages = dir_.filePath(QStringLiteral("share/mime/packages"));
        ASSERT_TRUE(QDir().mkpath(packages));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LOGIKON_MIME_XML), packages + QStringLiteral("/logikon.xml")));
        const QString share = dir_.filePath(QStringLiteral("share"));
        qputenv("XDG_DATA_DIRS", share.toUtf8());
        // Nothing creates this directory, so the MIME types of the user running the test cannot
        // mix with ours.
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("home")).toUtf8());

        QProcess update;
        // Both channels arrive in one stream, so the check for silence below also sees what the
        // tool writes to standard error.
        update.setProcessChannelMode(QProcess::MergedChannels);
        update.start(QStringLiteral(LOGIKON_UPDATE_MIME_DATABASE), {share + QStringLiteral("/mime")});
        ASSERT_TRUE(update.waitForFinished(60000));
        const QString output = QString::fromUtf8(update.readAll());
        ASSERT_EQ(update.exitCode(), 0) << output.toStdString();
        // Any complaint about the XML is a fault, even when it still builds.
        EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    }

    QTemporaryDir dir_;
};

TEST_F(MimeDatabase, NamesCircuitFilesByTheirExtensionInAnyCase) {
    struct Case {
        const char* file_name;
        const char* type;  // nullptr: neither of ours
    };
    const char* circuit = CIRCUIT_TYPE;
    const char* task = ASSIGNMENT_TYPE;
    const Case cases[] = {
        {"AND.KYK", circuit},     {"and.kyk", circuit},         {"Mixed.Kyk", circuit},     {"odd.kYk", circuit},
        {"ΚΥΚΛΩΜΑ.KYK", circuit}, {"spaced name.KYK", circuit}, {"KYK", nullptr},           {"notes.txt", nullptr},
        {"old.KYK.bak", nullptr}, {"circuit.kyk.txt", nullptr}, {"kyk.txt", nullptr},       {"TASK.KYKA", task},
        {"task.kyka", task},      {"Άσκηση 3.Kyka", task},      {"task.KYKA.txt", nullptr},
    };
    QMimeDatabase db;
    for (const Case& c : cases) {
        const QMimeType type = db.mimeTypeForFile(QString::fromUtf8(c.file_name), QMimeDatabase::MatchExtension);
        // Types other than our two become an empty string, so a nullptr case passes whichever
        // foreign or default type the name gets. "old.KYK.bak" must give "" because its last
        // extension is not ours.
        const bool ours = type.name() == QLatin1String(CIRCUIT_TYPE) || type.name() == QLatin1String(ASSIGNMENT_TYPE);
        EXPECT_EQ(ours ? type.name().toStdString() : std::string(), c.type ? c.type : "")
            << c.file_name << " is " << type.name().toStdString();
    }
}

TEST_F(MimeDatabase, ReadsTheGlobsAndTheEnglishComment) {
    QMimeDatabase db;
    const QMimeType type = db.mimeTypeForName(QLatin1String(CIRCUIT_TYPE));
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type.comment().toStdString(), "LOGIKON circuit");
    // comment() looks up the default locale when it is called, so the same QMimeType now answers
    // in Greek. The checks around it are EXPECTs, so the reset to the C locale is reached even
    // when one fails.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    EXPECT_EQ(type.comment().toStdString(), "Κύκλωμα LOGIKON");
    QLocale::setDefault(QLocale::c());
    QStringList patterns = type.globPatterns();
    // The sort makes the comparison independent of the database's order; capitals sort first,
    // hence *.KYK before *.kyk.
    patterns.sort();
    EXPECT_EQ(patterns, (QStringList{QStringLiteral("*.KYK"), QStringLiteral("*.kyk")}));
}

}  // namespace
