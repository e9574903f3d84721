#include "hex/hex_commands.h"

#include <QLayout>
#include <QMenuBar>
#include <QSplitter>
#include <cmath>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/path_names.h"
#include "app/user_interaction.h"
#include "app/viewer_pane.h"
#include "editor/text_editor.h"
#include "engine/document_record.h"
#include "hex/hex_window.h"
#include "repository/code_repository_commands.h"

namespace quodex::gui {

HexCommands::HexCommands(const CommandContext& context, QWidget& pane, QSplitter& splitter,
                         CodeRepositoryCommands* repository)
    : QObject(&context.window),
      context_(context),
      pane_(pane),
      splitter_(splitter),
      repository_(repository) {}

void HexCommands::Install() {
    CommandRegistry& c = context_.commands;
    c.Register({cmd::kHexView, "Hex View", {}, "Hex View", "&View"}, [this] { ShowPane(); });
    c.Register({cmd::kOpenAsHex, "Open as Hex...", {}, "Open as Hex", "&File"},
               [this] { OpenAsHex(); });
    c.Register({cmd::kHexMode, "Switch to Hex Mode", {}, "Switch to Hex Mode", "&File"},
               [this] { SwitchToHexMode(); });
}

HexWindow& HexCommands::Window() {
    if (window_)
        return *window_;
    window_ = new HexWindow(context_.ui, context_.fileDialogs, context_.dialogs, &pane_);
    HexWindow::Links links;
    links.save = [this] { return SaveCurrentDocumentFile(); };
    links.close = [this] { HidePane(); };
    links.textMode = [this](const std::string& file) { SwitchToTextMode(file); };
    links.openAsText = [this] {
        if (!context_.documents.ShowOpen(false))
            return false;
        SwitchToTextMode(std::string());
        return true;
    };
    if (repository_) {
        links.repository = [this] {
            HexWindow& hex = *window_;
            repository_->ShowFor(
                hex,
                {[&hex](const std::string& text) { hex.InsertFromRepository(text); },
                 [&hex] { return hex.SelectionForRepository(); }, [] { return LineEnds::CrLf; }});
        };
    }
    window_->SetLinks(std::move(links));
    window_->SetServices(services_);
    PutInPane();
    return *window_;
}

void HexCommands::PutInPane() {
    window_->setParent(&pane_, Qt::Widget);
    window_->menuBar()->hide();
    pane_.layout()->addWidget(window_);
    window_->show();
}

void HexCommands::ShowPane() {
    HexWindow& hex = Window();
    if (hex.isWindow())
        return;
    // The pane is shared with the viewer plug-ins: the hex view takes it over.
    ShowInViewerPane(splitter_, pane_, hex);
    // Half of the document area, rounded half to even.
    const int total = splitter_.width();
    SetViewerPaneWidth(splitter_, pane_, static_cast<int>(std::nearbyint(total / 2.0)));
    // A document never saved shows its text; any other its file as it is on disk.
    const auto& doc = context_.documents.Current();
    if (!doc || doc->IsNewFile()) {
        if (hex.SaveQuestion())
            hex.ShowBytes(std::string(context_.editor.Bytes()));
    } else {
        hex.OpenFile(doc->Filename(), true);
    }
    hex.show();
}

void HexCommands::HidePane() {
    pane_.hide();
}

void HexCommands::OpenAsHex() {
    ShowPane();
    // Two thirds of the editor area: one third of the width, rounded, times two.
    const int total = splitter_.width();
    SetViewerPaneWidth(splitter_, pane_, 2 * static_cast<int>(std::nearbyint(total / 3.0)));
    Window().Command("aopen")->trigger();
}

bool HexCommands::SaveCurrentDocumentFile() {
    HexWindow& hex = Window();
    const auto& doc = context_.documents.Current();
    if (hex.IsNewData() || !doc || doc->IsNewFile() || !SameFile(doc->Filename(), hex.FileName()))
        return false;
    // The bytes replace the file the editor shows: its own unsaved changes would be lost
    // without a word, so they are saved or dropped by the user first.
    if (doc->IsChanged() || context_.editor.TextChangedSinceLoad()) {
        ShowError(context_.ui, hex.FileName() +
                                   " has changes in the editor that are not saved. Save or "
                                   "close it there before saving its bytes.");
        return true;
    }
    const std::string file = hex.FileName();
    if (!context_.documents.CloseDocument(true))
        return true;
    if (context_.documents.Count() == 0)
        context_.documents.NewDocument();
    if (hex.SaveData())
        context_.documents.OpenDocument(file, false);
    return true;
}

void HexCommands::SwitchToHexMode() {
    const auto& doc = context_.documents.Current();
    const std::string file = doc && !doc->IsNewFile() ? doc->Filename() : std::string();
    // The questions of every document; a cancelled one keeps the documents, not the window.
    context_.documents.SaveCheckAll(true, true);
    HexWindow& hex = Window();
    QWidget& main = context_.window;
    // A window of its own, still owned by the main window, which it stands in for.
    hex.setParent(&main, Qt::Window);
    hex.menuBar()->show();
    hex.setGeometry(main.geometry());
    hex.setWindowState(main.windowState());
    hex.show();
    if (!file.empty())
        hex.OpenFile(file, false);
    main.hide();
}

void HexCommands::SwitchToTextMode(const std::string& file) {
    HexWindow& hex = Window();
    QWidget& main = context_.window;
    if (hex.isWindow()) {
        main.setGeometry(hex.geometry());
        main.setWindowState(hex.windowState());
    }
    main.show();
    if (!file.empty())
        context_.documents.OpenDocument(file, false);
    if (context_.documents.Count() == 0)
        context_.documents.NewDocument();
    hex.hide();
    if (hex.isWindow()) {
        PutInPane();
        hex.hide();
        pane_.hide();
    }
}

}  // namespace quodex::gui
