#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "search/editor_search_host.h"
#include "search/search_run.h"
#include "search/search_settings.h"

namespace quodex::gui {

class TfQXEdit;
class TTextSearchDialog;

// The Search menu: Find, Replace, Find Next, Find Previous and the long-line search.
class SearchCommands : public QObject {
    Q_OBJECT
  public:
    // Shows the dialog (already filled) and answers whether it closed with OK.
    using DialogStep = std::function<bool(TTextSearchDialog&)>;

    explicit SearchCommands(TfQXEdit& window);
    void Install();

    void Find();
    void Replace();
    void ShowSearchDialog(bool replace, const std::string& candidate = std::string());
    void RunSearch(bool replace, bool backward);
    void LongLines();
    void NextLongLine();

    // Tests answer the dialogs instead of a modal loop.
    void SetDialogStep(DialogStep step) { dialogStep_ = std::move(step); }
    SearchSettings& Settings() { return settings_; }
    SearchRun& Run() { return run_; }
    EditorSearchHost& Host() { return host_; }
    long long LongLineThreshold() const { return longLineThreshold_; }

  private:
    bool HasDocument() const;
    void FindLongLineFrom(LineCount line);

    TfQXEdit& window_;
    // Kept for the whole session and shared by every search of the window.
    SearchSettings settings_;
    EditorSearchHost host_;
    SearchRun run_;
    DialogStep dialogStep_;
    long long longLineThreshold_ = 0;
};

}  // namespace quodex::gui
