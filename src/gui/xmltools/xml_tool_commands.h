#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "app/command_context.h"

class QSplitter;

namespace quodex::gui {

class BrowserPane;
class ExpressionWindow;
class TdResultTool;

// Tools > "XPath Search", Tools > "XSLT" ("Transform", "Transform XNODE", "Refresh") and View >
// "Web Preview". All work on the current document's file as saved on disk (the save question
// comes first for a changed one); output goes to the results window and to the browser pane
// in the viewer pane beside the editor.
class XmlToolCommands : public QObject {
    Q_OBJECT
  public:
    XmlToolCommands(const CommandContext& context, QWidget& pane, QSplitter& splitter,
                    std::function<TdResultTool&()> results);
    void Install();

    void XPathSearch();
    void Transform();
    void TransformNode();
    void Refresh();
    void WebPreview();
    // Shows path in the browser pane, made on first use, taking half of the editor area.
    void ShowPreview(const std::string& path);
    // nullptr until first shown.
    BrowserPane* Browser() const { return browser_; }

  private:
    ExpressionWindow& Window();
    // The current document's file, once any unsaved changes were saved or let be; nullopt when
    // there is no document or the user cancelled the save question.
    std::optional<std::string> SavedDocumentFile();
    void RunXPath(const std::string& expression);
    std::optional<std::string> ChooseStylesheet();
    void RunTransform(const std::string& stylesheet, const std::string& expression);
    void ShowTransformResult(const std::string& output);

    CommandContext context_;
    QWidget& pane_;
    QSplitter& splitter_;
    std::function<TdResultTool&()> results_;
    ExpressionWindow* window_ = nullptr;
    BrowserPane* browser_ = nullptr;
    std::string lastStylesheet_;
};

}  // namespace quodex::gui
