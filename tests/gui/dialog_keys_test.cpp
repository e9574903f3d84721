// The search dialogs driven from the keyboard: Enter in the per-occurrence question, the tab
// order of "Replace text" and its shared accelerator R.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include "gui_fixture.h"
#include "search/editor_search_host.h"
#include "search/search_dialogs.h"

using quodex::gui::TConfirmReplaceDialog;
using quodex::gui::TTextReplaceDialog;
using quodex::gui::TTextSearchDialog;
using quodex::testing::Harness;

namespace {

// A key as the user presses it: to the widget with the keyboard focus in window.
void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, static_cast<Qt::Key>(key), modifiers);
}

// What has the focus, named as the user sees it.
QString FocusName(QWidget* window) {
    QWidget* focus = window->focusWidget();
    if (!focus)
        return "(none)";
    if (auto* button = qobject_cast<QAbstractButton*>(focus))
        return button->text();
    return focus->objectName();
}

}  // namespace

class DialogKeysTest : public QObject {
    Q_OBJECT
  private slots:
    // Enter answers each question with "&Yes": the occurrence is replaced and the run goes on.
    void enterInTheReplaceQuestionAnswersYes() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "a foo b foo\r\n"), true));
        h.dialogRunner.On<TTextSearchDialog>([](TTextSearchDialog& d) {
            d.SearchBox()->setEditText("foo");
            static_cast<TTextReplaceDialog&>(d).ReplaceBox()->setEditText("x");
            return true;
        });
        QStringList answered;
        // Every question the run asks is answered with Enter, as a user would, once the question
        // is the active window: the keys go where the window system has put the focus then.
        std::function<void()> answer = [&] {
            if (auto* d = qobject_cast<TConfirmReplaceDialog*>(QApplication::activeModalWidget())) {
                (void)QTest::qWaitForWindowActive(d);
                answered << FocusName(d);
                Press(d, Qt::Key_Return);
            }
            QTimer::singleShot(10, &h.Window(), answer);
        };
        QTimer::singleShot(0, &h.Window(), answer);
        h.Trigger("aReplace");
        QCOMPARE(h.EditorText(), std::string("a x b x"));
        QCOMPARE(answered, (QStringList{"&Yes", "&Yes"}));
    }

    // Tab from the search box reaches the replacement box next, then the rest in reading order.
    void replaceDialogTabOrder() {
        TTextReplaceDialog d(nullptr, false);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.SearchBox()->setFocus();
        QStringList order{FocusName(&d)};
        for (int i = 0; i < 10; ++i) {
            Press(&d, Qt::Key_Tab);
            order << FocusName(&d);
        }
        QCOMPARE(order,
                 (QStringList{"searchBox", "replaceBox", "C&ase sensitivity", "&Whole words only",
                              "Search from &caret", "&Selected text only", "&Regular expression",
                              "&Forward", "OK", "Cancel", "searchBox"}));
        // Shift+Tab walks back the same way.
        Press(&d, Qt::Key_Backtab);
        QCOMPARE(FocusName(&d), QString("Cancel"));
    }

    // "&Replace with:" and "&Regular expression" share R: the first Alt+R goes to the
    // replacement box, the second to the check box, without ticking it.
    void altRGoesToTheReplacementBoxFirst() {
        TTextReplaceDialog d(nullptr, false);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.SearchBox()->setFocus();
        Press(&d, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(FocusName(&d), QString("replaceBox"));
        Press(&d, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(FocusName(&d), QString("&Regular expression"));
        QVERIFY(!d.RegularExpression()->isChecked());
        Press(&d, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(FocusName(&d), QString("replaceBox"));
    }
};

QTEST_MAIN(DialogKeysTest)
#include "dialog_keys_test.moc"
