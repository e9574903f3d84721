#include "app/file_commands.h"

#include <QCoreApplication>
#include <QProcess>

#include "app/command_registry.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/properties_dialog.h"
#include "app/text_file.h"
#include "common/file_replacer.h"
#include "editor/text_editor.h"

namespace quodex::gui {

FileCommands::FileCommands(TfQXEdit& window) : QObject(&window), window_(window) {}

void FileCommands::Install() {
    CommandRegistry& c = window_.Commands();
    Documents& docs = window_.Docs();
    const QString file = "&File";
    c.Register({"aFileNew", "&New", QKeySequence("Ctrl+N"), "New", file},
               [&docs] { docs.NewDocument(); });
    c.Register({"aopen", "&Open", QKeySequence("Ctrl+O"), "Open", file},
               [&docs] { docs.ShowOpen(false); });
    c.Register({"aopenedit", "Open in &Edit Mode", {}, "Open in Edit Mode", file},
               [&docs] { docs.ShowOpen(true); });
    c.Register(
        {"aSwitchEditMode", "S&witch to Edit Mode", {}, "Reopen the document in edit mode", file},
        [&docs] { docs.SwitchToEditMode(); });
    c.Register({"ASave", "&Save", QKeySequence("Ctrl+S"), "Save", file},
               [&docs] { docs.SaveDocument(true, false, true); });
    c.Register({"aSaveAs", "Save &As...", {}, "Save As", file},
               [&docs] { docs.SaveDocument(true, true, true); });
    c.Register({"asaveall", "Save All", QKeySequence("Ctrl+Shift+S"), "Save All", file},
               [this] { SaveAll(); });
    c.Register({"aSaveCur", "Save Selection", {}, "Save Selection", file},
               [this] { SaveSelection(); });
    c.Register({"aSaveClose", "Save && Close", QKeySequence("Ctrl+Shift+C"), "Save & Close", file},
               [this] { SaveAndClose(); });
    c.Register({"aclosefile", "&Close", QKeySequence("Ctrl+F4"), "Close", file},
               [this] { Close(); });
    c.Register({"acloseall", "Close All", {}, "Close All", file}, [this] { CloseAll(); });
    c.Register({"afileproperties", "Properties...", {}, "Properties", file},
               [this] { Properties(); });
    c.Register({"anewwindow", "New Window", {}, "New Window", file}, [this] { NewWindow(); });
    c.Register({"aexit", "E&xit", QKeySequence("Alt+F4"), "Exit", file},
               [this] { window_.close(); });
}

void FileCommands::SaveAll() {
    Documents& docs = window_.Docs();
    docs.StoreViewState();
    docs.SyncDocumentText();
    docs.SaveCheckAll(false, false);
    docs.UpdatePosition();
    docs.RestoreViewState();
}

void FileCommands::SaveSelection() {
    Documents& docs = window_.Docs();
    docs.SyncDocumentText();
    const auto doc = docs.Current();
    if (!doc || doc->Lines.Empty() || window_.Editor().length() == 0) {
        ShowError(window_.Interaction(), "There are no lines in the editor to be saved");
        return;
    }
    std::optional<std::string> target = window_.Dialogs().SaveFile(std::string(), std::string());
    if (!target)
        return;
    Status written =
        FileReplacer::Replace(*target, [&](OutputWriter& out) { out.Write(doc->Lines.Text()); });
    if (!written)
        ShowError(window_.Interaction(), written.error());
}

void FileCommands::SaveAndClose() {
    Documents& docs = window_.Docs();
    const auto doc = docs.Current();
    if (!doc)
        return;
    if (doc->EditMode) {
        if (docs.SaveDocument(false, false, true))
            docs.CloseDocument(false);
    } else if (ConfirmYesNo(window_.Interaction(), kMsgReadModeNotSaved)) {
        docs.CloseDocument(false);
    }
    if (docs.Count() == 0)
        docs.NewDocument();
}

void FileCommands::Close() {
    Documents& docs = window_.Docs();
    docs.CloseDocument(true);
    if (docs.Count() == 0)
        docs.NewDocument();
}

void FileCommands::CloseAll() {
    Documents& docs = window_.Docs();
    docs.SyncDocumentText();
    docs.SaveCheckAll(true, true);
    if (docs.Count() == 0)
        docs.NewDocument();
}

void FileCommands::Properties() {
    const auto doc = window_.Docs().Current();
    if (!doc)
        return;
    if (doc->IsNewFile) {
        Inform(window_.Interaction(), "You must save the file first");
        return;
    }
    PropertiesDialog dialog(QString::fromStdString(doc->Filename), &window_);
    dialog.exec();
}

void FileCommands::NewWindow() {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

}  // namespace quodex::gui
