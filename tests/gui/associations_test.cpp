// Started with " /a " and a file: the file's extension gets the program as its default
// application (for this user, in the XDG folders) and the highlighters' types list it as one
// more application, then the file opens.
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
        const std::string list = ReadFile(xdg / "config/mimeapps.list");
        QVERIFY(
            list.starts_with("[Default Applications]\n"
                             "application/x-quodex-qdxtest=quodex.desktop;\n\n"
                             "[Added Associations]\n"));
        // The types of the highlighters gain the program as one more application.
        QVERIFY(list.find("\ntext/css=quodex.desktop;\n") != std::string::npos);
        const std::string entry = ReadFile(xdg / "data/applications/quodex.desktop");
        QVERIFY(entry.find("MimeType=") != std::string::npos);
        QVERIFY(entry.find("application/x-quodex-qdxtest;") != std::string::npos);
        QVERIFY(entry.find(" /a ") == std::string::npos);
        QVERIFY(ReadFile(xdg / "data/mime/packages/quodex.xml").find("*.qdxtest") !=
                std::string::npos);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_MAIN(AssociationsTest)
#include "associations_test.moc"
