// Started with " /a " and a file: the file's extension gets the program as its default
// application (for this user, in the XDG folders), then the file opens.
#include <QTest>

#include "gui_fixture.h"

using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::TempDir;

class AssociationsTest : public QObject {
    Q_OBJECT
  private slots:
    void TheSwitchAssociatesTheFilesExtensionAndOpensIt() {
        TempDir xdg;
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(xdg / "data"));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(xdg / "config"));
        TempDir files;
        const std::string file = files / "notes.qdxtest";
        quodex::testing::WriteFile(file, "notes\r\n");
        Harness h({}, "quodex /a " + file);
        QCOMPARE(h.Docs().Current()->Filename(), file);
        QCOMPARE(ReadFile(xdg / "config/mimeapps.list"),
                 std::string("[Default Applications]\n"
                             "application/x-quodex-qdxtest=quodex.desktop;\n"));
        const std::string entry = ReadFile(xdg / "data/applications/quodex.desktop");
        QVERIFY(entry.find("MimeType=application/x-quodex-qdxtest;\n") != std::string::npos);
        QVERIFY(entry.find(" /a ") == std::string::npos);
        QVERIFY(ReadFile(xdg / "data/mime/packages/quodex.xml").find("*.qdxtest") !=
                std::string::npos);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_MAIN(AssociationsTest)
#include "associations_test.moc"
