#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "xml/xobject.h"

namespace quodex {

class THWToolbar;

// One button of a user toolbar, read from its element of "toolbar.xml": the caption (its key in
// the toolbar, without regard to case), the tool tip, the icon file in the toolbar's folder, the
// procedure of an external toolbar's script, and the script body of a standard toolbar.
class THWButton {
  public:
    THWButton(const THWToolbar& toolbar, TXObject element);

    std::string Name;
    std::string Hint;
    std::string Image;
    std::string Action;
    std::string Script;

    // Puts the fields back into the element: the attributes name, hint, image and action in this
    // order, and for a standard toolbar the script body as a CDATA section.
    void Write();
    // The body as the procedure "Run" a standard button runs: the body inside
    // "function Run() {" and "}", lines ended by CR LF.
    std::string RunScriptText() const;

    const TXObject& Element() const { return element_; }
    const THWToolbar& Toolbar() const { return toolbar_; }

  private:
    const THWToolbar& toolbar_;
    TXObject element_;
};

// A user toolbar: the root element of its "toolbar.xml" (attributes name, source,
// highlighters, showcaptions) and its buttons, one per child element, in display order.
class THWToolbar {
  public:
    THWToolbar();
    THWToolbar(const THWToolbar&) = delete;
    THWToolbar& operator=(const THWToolbar&) = delete;

    // Reads the file at path; a file that cannot be read or parsed leaves a toolbar with an
    // empty name and no buttons (and answers false).
    bool Load(const std::string& path);
    Status Save() const;

    const std::string& Name() const { return name_; }
    const std::string& Source() const { return source_; }
    const std::string& Path() const { return path_; }
    // The toolbar's folder, with its trailing separator.
    const std::string& Folder() const { return folder_; }
    const std::vector<std::string>& Highlighters() const { return highlighters_; }
    bool ShowCaptions() const { return showCaptions_; }
    bool IsExternal() const { return external_; }

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    THWButton& ButtonAt(int index) const { return *buttons_.at(index); }
    // Appends a button element and its button.
    THWButton& AddButton(const std::string& name);
    // Removes the button and its element; false when it is not one of this toolbar's.
    bool DeleteButton(const THWButton& button);
    bool IsButtonNameFree(const std::string& name) const;
    // The last button of that name (without regard to case), or nullptr.
    THWButton* FindButton(const std::string& name) const;
    // Swap the button with its neighbour, in the file and in the list; nothing at the ends.
    void MoveButtonLeft(const THWButton& button);
    void MoveButtonRight(const THWButton& button);

    // Makes the toolbar external, running the procedures of fileName in its folder.
    void SetSource(const std::string& fileName);
    void Rename(const std::string& name);
    void SetShowCaptions(bool show);
    // Ties the toolbar to a highlighter not yet in its list (without regard to case); false
    // when it is there already.
    bool AddHighlighter(const std::string& name);
    void RemoveHighlighter(const std::string& name);
    // Whether documents with this highlighter show the toolbar: the name followed by "\"
    // occurs in the list's text followed by "\", so a toolbar tied to "MySQL" shows with "SQL".
    bool IsTiedTo(const std::string& highlighter) const;

    // The external script, or a button's icon, as a path inside the toolbar's folder; nullopt
    // for a name that leads out of it (the file may come from someone else).
    std::optional<std::string> ScriptPath() const;
    std::optional<std::string> IconPath(const THWButton& button) const;

  private:
    int IndexOf(const THWButton& button) const;
    void WriteHighlighters();

    TXObject root_;
    std::string name_;
    std::string source_;
    std::string path_;
    std::string folder_;
    std::string highlightersText_;
    std::vector<std::string> highlighters_;
    bool showCaptions_ = true;
    bool external_ = false;
    std::vector<std::unique_ptr<THWButton>> buttons_;
};

// "showcaptions" as read: true when empty or not a boolean; "False" (any case) and "0" are
// false, other numbers true.
bool ShowCaptionsValue(const std::string& text);

}  // namespace quodex
