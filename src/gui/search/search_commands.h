#pragma once

#include <QObject>
#include <string>

#include "app/command_context.h"
#include "search/editor_search_host.h"
#include "search/search_run.h"
#include "search/search_settings.h"

namespace quodex::gui {

// The Search menu: Find, Replace, Find Next, Find Previous and the long-line search.
class SearchCommands : public QObject {
    Q_OBJECT
  public:
    explicit SearchCommands(const CommandContext& context);
    void Install();

    void Find();
    void Replace();
    void ShowSearchDialog(bool replace, const std::string& candidate = std::string());
    void RunSearch(bool replace, bool backward);
    void LongLines();
    void NextLongLine();

    SearchSettings& Settings() { return settings_; }
    SearchRun& Run() { return run_; }
    EditorSearchHost& Host() { return host_; }
    long long LongLineThreshold() const { return longLineThreshold_; }

  private:
    bool HasDocument() const;
    void FindLongLineFrom(LineCount line);

    CommandContext context_;
    // Kept for the whole session and shared by every search of the window.
    SearchSettings settings_;
    EditorSearchHost host_;
    SearchRun run_;
    long long longLineThreshold_ = 0;
};

}  // namespace quodex::gui
