// The typing aids of a highlighter in the real window's editor: an ".acp" template expanded
// with the caret at its bar, the proposal list opened by the typed length, and the
// "Edit Code Completion" dialog writing the definition.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "highlighters/code_completion_dialog.h"
#include "highlighters/completion_popup.h"
#include "highlighters/completion_proposal.h"
#include "highlighters/editor_completion.h"

using quodex::gui::CodeCompletionDialog;
using quodex::gui::EditorCompletion;
using quodex::testing::Harness;
using quodex::testing::ReadFile;
using quodex::testing::WriteFile;

namespace {

// A document holding text with "^" marking the caret, shown in the editor with focus.
void OpenWithCaret(Harness& h, const std::string& marked) {
    const std::size_t caret = marked.find('^');
    std::string text = marked;
    text.erase(caret, 1);
    QVERIFY(h.Window().OpenDocument(h.MakeFile("main.cpp", text), false));
    h.Editor().setFocus();
    h.Editor().MoveCaretTo(static_cast<long>(caret));
}

}  // namespace

class EditorCompletionTest : public QObject {
    Q_OBJECT
  private slots:
    void ATemplateIsExpandedWithTheCaretAtItsBar() {
        Harness h;
        const std::string program = h.home->Path();
        std::filesystem::create_directories(program + "syntax");
        WriteFile(program + "syntax/AutoComCPlusPlus.acp",
                  "[for | for loop]\r\nfor (|;;) {\r\n}\r\n\r\n[fn | function]\r\nvoid |()\r\n");
        EditorCompletion completion(h.Editor(), h.ui);
        completion.Apply(program, "CPlusPlus", "C++");

        OpenWithCaret(h, "  x\r\n  ^");
        h.Type("fo");
        h.Key(Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(completion.PopupShown());
        QCOMPARE(completion.Popup().Texts(), QStringList({"for"}));
        h.Key(Qt::Key_Return);
        QVERIFY(!completion.PopupShown());
        QCOMPARE(h.EditorText(), std::string("  x\r\n  for (;;) {\r\n  }"));
        QCOMPARE(h.Editor().CaretPosition(), long(std::string("  x\r\n  for (").size()));

        // A word naming one template exactly is expanded without a list.
        h.Editor().MoveCaretTo(static_cast<long>(h.EditorText().size()));
        h.Type("\rfn");
        h.Key(Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(h.EditorText().ends_with("  }\r\nvoid ()"));
        QCOMPARE(h.Editor().CaretPosition(), long(h.EditorText().size() - 2));

        // A highlighter without templates leaves none of the other's active.
        completion.Apply(program, "Java", "Java");
        h.Editor().MoveCaretTo(static_cast<long>(h.EditorText().size()));
        const std::string before = h.EditorText();
        h.Type("for");
        h.Key(Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!completion.PopupShown());
        QCOMPARE(h.EditorText(), before + "for");
    }

    // "^" marks the caret; an empty completed text means the list stays closed.
    void TheProposalOpensAfterTheTypedLength_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        const struct {
            const char* name;
            const char* marked;
            const char* typed;
            const char* completed;
        } cases[] = {
            {"end of a line", "int x;\r\n^\r\nreturn;", "pri", "int x;\r\nprivate:\r\nreturn;"},
            {"before a bracket", "(^)", "pri", "(private:)"},
            {"before a letter", "^x", "pri", ""},
            {"fewer letters", "^", "pr", ""},
        };
        for (const auto& c : cases)
            QTest::newRow(c.name) << c.marked << c.typed << c.completed;
    }

    void TheProposalOpensAfterTheTypedLength() {
        QFETCH(QString, marked);
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        Harness h;
        const std::string program = h.home->Path();
        const std::string cmp = quodex::ProposalFile(program, "CPlusPlus");
        std::filesystem::create_directories(program + "syntax");
        WriteFile(cmp, "[CodeProposal]\r\nUseTriggerLength=1\r\nTriggerLength=3\r\n");
        WriteFile(program + "syntax/ComProCPlusPlus.cit", "printf\r\nprivate\r\nputs\r\n");
        WriteFile(program + "syntax/ComProCPlusPlus.cin",
                  "printf(\"\");\r\nprivate:\r\nputs();\r\n");
        EditorCompletion completion(h.Editor(), h.ui);
        completion.Apply(program, "CPlusPlus", "C++");

        OpenWithCaret(h, marked.toStdString());
        h.Type(typed.toLatin1().constData());
        QCOMPARE(completion.PopupShown(), !completed.isEmpty());
        if (completed.isEmpty()) {
            // Asked for, the list opens on what was typed all the same.
            h.Key(Qt::Key_Space, Qt::ControlModifier);
            QVERIFY(completion.PopupShown());
            return;
        }
        QCOMPARE(completion.Popup().Title(), QString("C++ Code Completion"));
        QCOMPARE(completion.Popup().Texts(), QStringList({"printf", "private"}));
        h.Key(Qt::Key_Down);
        h.Key(Qt::Key_Tab);
        QVERIFY(!completion.PopupShown());
        QCOMPARE(QString::fromStdString(h.EditorText()), completed);
    }

    void TheDialogWritesTheListsAndAnIntervalOfAtLeastASecond() {
        Harness h;
        const std::string program = h.home->Path();
        const std::string cmp = quodex::ProposalFile(program, "CPlusPlus");
        CodeCompletionDialog dialog(cmp, "C++", h.ui);
        QCOMPARE(dialog.findChild<QLineEdit*>("title")->text(), QString("C++ Code Completion"));
        QCOMPARE(dialog.findChild<QLineEdit*>("tokens")->text(), QString("()[]. "));
        QVERIFY(!dialog.findChild<QLineEdit*>("triggerLength")->isEnabled());

        dialog.findChild<QPushButton*>("remove")->click();
        h.ui.QueueInput(std::string());
        dialog.findChild<QPushButton*>("add")->click();
        h.ui.QueueInput(std::string("printf"));
        dialog.findChild<QPushButton*>("add")->click();
        QCOMPARE(h.MessageTexts(),
                 QStringList({"Select item first", "You must enter an item name"}));
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Add Completion Item|Enter Item Name|"));
        auto* items = dialog.findChild<QListWidget*>("items");
        QCOMPARE(items->currentItem()->text(), QString("printf"));
        auto* code = dialog.findChild<QPlainTextEdit*>("code");
        QCOMPARE(code->toPlainText(), QString("printf"));
        code->setPlainText("printf(\"%d\",\nx);");
        dialog.findChild<QLineEdit*>("interval")->setText("200");
        dialog.findChild<QPushButton*>("ok")->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const std::string syntax = program + "syntax/";
        QCOMPARE(ReadFile(syntax + "ComProCPlusPlus.cit"), std::string("printf\r\n"));
        QCOMPARE(ReadFile(syntax + "ComProCPlusPlus.cin"), std::string("printf(\"%d\", x);\r\n"));
        const quodex::TCompletionProposal saved(cmp, "C++");
        QCOMPARE(saved.Timer, 1000);
        QCOMPARE(saved.InsertListPath(), syntax + "ComProCPlusPlus.cin");
        QVERIFY(ReadFile(cmp).find("InsertList=ComProCPlusPlus.cin\r\n") != std::string::npos);
    }
};

QTEST_MAIN(EditorCompletionTest)
#include "editor_completion_test.moc"
