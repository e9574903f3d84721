#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "highlighters/highlighter_catalog.h"
#include "highlighters/highlighter_pack.h"

namespace quodex {
class Tfopts;
}

namespace quodex::gui {

// What the highlighter commands and the options window's Files page share: the catalogue, the
// lexers, and whether highlighters were edited since the options window was shown (the current
// document's highlighter is then applied again after OK).
class Highlighting : public QObject {
    Q_OBJECT
  public:
    Highlighting(Tfopts& options, QObject* parent = nullptr);

    HighlighterCatalog& Catalog() { return catalog_; }
    HighlighterPack& Pack() { return pack_; }
    Tfopts& Options() { return options_; }

    void MarkChanged() { changed_ = true; }
    void ClearChanged() { changed_ = false; }
    bool Changed() const { return changed_; }

    // Starts the designer of user highlighters on a ".hgl" file, not waiting for it.
    void StartDesigner(const std::string& hglPath);
    // Who starts it; the default is the desktop's editor for the file, since the designer
    // program of the original platform does not exist here.
    void SetDesignerLauncher(std::function<void(const std::string&)> launcher) {
        designer_ = std::move(launcher);
    }

  private:
    Tfopts& options_;
    HighlighterCatalog catalog_;
    HighlighterPack pack_;
    bool changed_ = false;
    std::function<void(const std::string&)> designer_;
};

}  // namespace quodex::gui
