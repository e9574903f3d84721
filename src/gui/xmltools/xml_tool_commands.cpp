/*
 * Runs XPath expressions and XSLT stylesheets over the current document's file and routes what
 * comes out to the results window and the page view. The XPath and transform commands gather their
 * expression or stylesheet first and then go through SavedDocumentFile, because the tools read
 * from disk. RunXPath ends at the results window, while RunTransform passes its output to
 * ShowTransformResult, which keeps it in a file so that the page view has a path to open. The
 * expression window, the page view and the last stylesheet live on between commands.
 */
#include "xmltools/xml_tool_commands.h"

#include <QLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QUrl>
#include <cmath>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/dialog_runner.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/tools_panel.h"
#include "app/viewer_pane.h"
#include "app/wait_cursor.h"
#include "app/window_title.h"
#include "automation/result_tool.h"
#include "engine/document_record.h"
#include "options/options_holder.h"
#include "xmltools/browser_pane.h"
#include "xmltools/expression_window.h"
#include "xmltools/transform_output.h"
#include "xmltools/xpath_select.h"
#include "xmltools/xslt_transform.h"

namespace quodex::gui {

namespace {

// Keeps the trailing slash: "/a/b.xsl" gives "/a/". A name without a slash gives an empty string,
// which ChooseStylesheet treats as no folder known.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

XmlToolCommands::XmlToolCommands(const CommandContext& context, QWidget& pane, QSplitter& splitter,
                                 std::function<TdResultTool&()> results)
    : QObject(&context.window),
      context_(context),
      pane_(pane),
      splitter_(splitter),
      results_(std::move(results)) {
    setObjectName("xmlToolCommands");
}

void XmlToolCommands::Install() {
    CommandRegistry& c = context_.commands;
    c.Register({cmd::kXPathSearch,
                "XPath Search",
                {},
                "XPath Search|Show the XML of the first node an XPath expression selects",
                "&Tools"},
               [this] { XPathSearch(); });
    const QString xslt = "&Tools/XSLT";
    c.Register({cmd::kXsltTransform,
                "Transform",
                {},
                "Transform|Transform the document with an XSLT stylesheet",
                xslt},
               [this] { Transform(); });
    c.Register({cmd::kXsltTransformNode,
                "Transform XNODE",
                {},
                "Transform XNODE|Transform the node an XPath expression selects",
                xslt},
               [this] { TransformNode(); });
    c.Register({cmd::kXsltRefresh,
                "Refresh",
                {},
                "Refresh|Transform again with the last stylesheet",
                xslt},
               [this] { Refresh(); });
    c.Register({cmd::kWebPreview,
                "Web Preview",
                {},
                "Web Preview|Show the document's file as a web page",
                "&View"},
               [this] { WebPreview(); });
}

// One window serves both XPath Search and Transform XNODE, so each caller must set SetStaysOpen
// afterwards. The signal is connected once, at creation; it is not emitted in the modal mode, so
// OK there does not also start RunXPath.
ExpressionWindow& XmlToolCommands::Window() {
    if (!window_) {
        window_ = new ExpressionWindow(&context_.window);
        connect(window_, &ExpressionWindow::expressionEntered, this, &XmlToolCommands::RunXPath);
    }
    window_->Box().clear();
    return *window_;
}

std::optional<std::string> XmlToolCommands::SavedDocumentFile() {
    const auto doc = context_.documents.Current();
    if (!doc)
        return std::nullopt;
    // The tools read the file, not the editor: what was typed is saved first, when the user
    // wants it so.
    if (doc->EditMode() && doc->IsChanged() &&
        !context_.documents.SaveCheck(context_.documents.CurrentIndex(), false, true))
        return std::nullopt;
    return doc->Filename();
}

void XmlToolCommands::XPathSearch() {
    ExpressionWindow& window = Window();
    window.SetStaysOpen(true);
    window.show();
    window.raise();
    window.activateWindow();
}

void XmlToolCommands::RunXPath(const std::string& expression) {
    const std::optional<std::string> file = SavedDocumentFile();
    if (!file)
        return;
    // Declared outside the block so that the wait cursor is gone before the results window is
    // brought up.
    std::string xml;
    {
        WaitCursor wait;
        xml = XPathSelectFile(context_.ui, *file, expression);
    }
    if (xml.empty())
        return;
    TdResultTool& results = results_();
    // Added without clearing, so results of successive expressions collect, whereas a transform
    // empties the window first.
    results.AddLine(xml);
    results.Flush();
    context_.tools.DockToolWindow(&results);
}

std::optional<std::string> XmlToolCommands::ChooseStylesheet() {
    const FileDialogKind kind{
        "Select XSLT File", {"XSLT Files (*.xslt *.xsl)", "All Files (*)"}, {}};
    // The dialog starts in the last stylesheet's folder, else in that of the current document if
    // it is not a new one, else with an empty folder.
    std::string folder = FolderOf(lastStylesheet_);
    if (folder.empty())
        if (const auto& doc = context_.documents.Current(); doc && !doc->IsNewFile())
            folder = FolderOf(doc->Filename());
    // The choice is remembered before any transform runs, so Refresh can retry it after a failure;
    // cancelling keeps the earlier one.
    std::optional<std::string> chosen = context_.fileDialogs.OpenFileOf(kind, folder);
    if (chosen)
        lastStylesheet_ = *chosen;
    return chosen;
}

void XmlToolCommands::Transform() {
    if (std::optional<std::string> stylesheet = ChooseStylesheet())
        RunTransform(*stylesheet, {});
}

void XmlToolCommands::Refresh() {
    if (lastStylesheet_.empty()) {
        Transform();
        return;
    }
    // Only the stylesheet is remembered: after Transform XNODE, this runs with an empty
    // expression, not the one entered there.
    RunTransform(lastStylesheet_, {});
}

void XmlToolCommands::TransformNode() {
    ExpressionWindow& window = Window();
    window.SetStaysOpen(false);
    if (!context_.dialogs.Run(window))
        return;
    // Read before anything calls Window() again, since that clears the box.
    const std::string expression = window.Expression();
    // The dialog for a stylesheet appears only when none was chosen yet; choosing a different one
    // goes through Transform.
    std::string stylesheet = lastStylesheet_;
    if (stylesheet.empty()) {
        std::optional<std::string> chosen = ChooseStylesheet();
        if (!chosen)
            return;
        stylesheet = *chosen;
    }
    RunTransform(stylesheet, expression);
}

void XmlToolCommands::RunTransform(const std::string& stylesheet, const std::string& expression) {
    const std::optional<std::string> file = SavedDocumentFile();
    if (!file)
        return;
    std::string output;
    {
        WaitCursor wait;
        output = XsltTransformFiles(context_.ui, *file, stylesheet, expression);
    }
    if (!output.empty())
        ShowTransformResult(output);
}

void XmlToolCommands::ShowTransformResult(const std::string& output) {
    // Comes first because both the size check and the preview need the file's path. If it fails,
    // the error is shown and the results window keeps its earlier content.
    Result<std::string> kept = KeepTransformOutput(context_.options.ProgramFolder(), output);
    if (!kept) {
        ShowError(context_.ui, kept.error());
        return;
    }
    // A result too big to open whole would stall the results window and the page view.
    if (!context_.options.OpenAsSmall(kept.value()) &&
        !ConfirmYesNo(context_.ui, "The transform result " + FileNameOnly(kept.value()) +
                                       " is larger than the small file limit. Show it anyway?"))
        return;
    TdResultTool& results = results_();
    results.Clear();
    results.AddLine(output);
    results.Flush();
    context_.tools.DockToolWindow(&results);
    ShowPreview(kept.value());
}

// Shows the file as it is on disk, with no save question, so unsaved edits do not appear in the
// page.
void XmlToolCommands::WebPreview() {
    const auto& doc = context_.documents.Current();
    if (!doc || doc->IsNewFile())
        return;
    ShowPreview(doc->Filename());
}

void XmlToolCommands::ShowPreview(const std::string& path) {
    if (!browser_) {
        browser_ = new BrowserPane(context_.ui, context_.dialogs, &pane_);
        pane_.layout()->addWidget(browser_);
        // Closing only hides the pane; the browser stays in its layout and is reused by the next
        // preview.
        connect(browser_, &BrowserPane::closeRequested, this, [this] { pane_.hide(); });
    }
    ShowInViewerPane(splitter_, pane_, *browser_);
    const int total = splitter_.width();
    // Half the splitter's width, with ties going to the even number in the default rounding mode:
    // 801 gives 400, 803 gives 402.
    SetViewerPaneWidth(splitter_, pane_, static_cast<int>(std::nearbyint(total / 2.0)));
    browser_->Navigate(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace quodex::gui
