/*
 * Keeps a user toolbar in two matching forms, the XML tree under root_ and the members read from
 * it. Load fills the members from the tree, and the toolbar's own setters change both. A button's
 * public fields are different: they reach its element through THWButton::Write, and since Save
 * writes out the tree, Write must come before Save. The buttons stand in the same order as their
 * elements, which adding, moving and deleting preserve.
 */
#include "toolbars/user_toolbar.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "app/ascii_case.h"
#include "app/path_names.h"

namespace quodex {
namespace {

constexpr char kTieSeparator = '\\';

std::vector<std::string> SplitTies(const std::string& text) {
    std::vector<std::string> names;
    if (text.empty())
        return names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(kTieSeparator, start);
        // For the last name end is npos, and substr cuts the oversized length at the end of the
        // text. "CSS\SQL" gives "CSS" and "SQL"; a closing separator gives an empty last name.
        names.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return names;
}

std::string JoinTies(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += kTieSeparator;
        text += name;
    }
    return text;
}

}  // namespace

bool ShowCaptionsValue(const std::string& text) {
    if (EqualsIgnoreCase(text, "false"))
        return false;
    if (text.empty())
        return true;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // spoil the test below.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    // The number must reach the end of the text: "0" and "00" hide the captions, while "0x" stops
    // at the "x", is no whole number and shows them.
    const bool whole = end && *end == '\0' && errno == 0;
    return !(whole && number == 0);
}

// Members are initialised in the order the class declares them, with element_ last. Declared
// earlier, it would take the element away before its attributes and text were read.
THWButton::THWButton(const THWToolbar& toolbar, TXObject element)
    : Name(element.GetAttribute("name")),
      Hint(element.GetAttribute("hint")),
      Image(element.GetAttribute("image")),
      Action(element.GetAttribute("action")),
      Script(element.InnerText()),
      toolbar_(toolbar),
      element_(std::move(element)) {}

void THWButton::Write() {
    element_.SetAttribute("name", Name);
    element_.SetAttribute("hint", Hint);
    element_.SetAttribute("image", Image);
    element_.SetAttribute("action", Action);
    // Asked at the time of writing, so once SetSource has made the toolbar external, the body in
    // the element is left as it was.
    if (!toolbar_.IsExternal())
        element_.SetCData(Script);
}

std::string THWButton::RunScriptText() const {
    return "function Run() {\r\n" + Script + "\r\n}\r\n";
}

THWToolbar::THWToolbar() : root_(TXObject::CreateNamed("toolbar")) {}

bool THWToolbar::Load(const std::string& path) {
    external_ = false;
    path_ = path;
    folder_ = FolderOf(path);
    // Frees the buttons of the former file; references to them from ButtonAt, FindButton or
    // AddButton end here.
    buttons_.clear();
    const bool read = root_.LoadFromFile(path);
    // A failed read leaves root_ on its former tree. The fresh element makes the reads below
    // answer empty values and no children.
    if (!read)
        root_ = TXObject::CreateNamed("toolbar");
    name_ = root_.GetAttribute("name");
    source_ = root_.GetAttribute("source");
    highlightersText_ = root_.GetAttribute("highlighters");
    highlighters_ = SplitTies(highlightersText_);
    showCaptions_ = ShowCaptionsValue(root_.GetAttribute("showcaptions"));
    external_ = !source_.empty();
    for (int i = 0; i < root_.ChildCount(); ++i) {
        std::optional<TXObject> child = root_.ChildAt(i);
        // Comments and stray text between the buttons are not buttons.
        if (child && child->IsElement())
            buttons_.push_back(std::make_unique<THWButton>(*this, std::move(*child)));
    }
    return read;
}

Status THWToolbar::Save() const {
    return root_.SaveToFile(path_);
}

THWButton& THWToolbar::AddButton(const std::string& name) {
    // The new element has no attributes yet; the name enters it with the button's Write. Buttons
    // are held by pointer, so references to them survive the list's growth.
    auto button = std::make_unique<THWButton>(*this, root_.AddChild("button"));
    button->Name = name;
    buttons_.push_back(std::move(button));
    return *buttons_.back();
}

// Compares addresses, not names, so a button of another toolbar with the same name gives -1.
int THWToolbar::IndexOf(const THWButton& button) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].get() == &button)
            return static_cast<int>(i);
    return -1;
}

bool THWToolbar::DeleteButton(const THWButton& button) {
    const int index = IndexOf(button);
    if (index < 0)
        return false;
    // This handle names the same node as the button's. The node is unlinked while the button still
    // exists, since the erase below destroys it and leaves the caller's reference dangling.
    TXObject element = button.Element();
    element.RemoveFromParent();
    buttons_.erase(buttons_.begin() + index);
    return true;
}

bool THWToolbar::IsButtonNameFree(const std::string& name) const {
    return FindButton(name) == nullptr;
}

THWButton* THWToolbar::FindButton(const std::string& name) const {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
        if (EqualsIgnoreCase((*it)->Name, name))
            return it->get();
    return nullptr;
}

void THWToolbar::MoveButtonLeft(const THWButton& button) {
    const int index = IndexOf(button);
    if (index <= 0)
        return;
    // Must come before the swap, after which buttons_[index - 1] would be the button itself.
    // Comments between the two elements keep their place beside the neighbour: A, comment, B
    // becomes B, A, comment.
    root_.MoveChild(button.Element(), buttons_[index - 1]->Element(), false);
    std::swap(buttons_[index], buttons_[index - 1]);
}

void THWToolbar::MoveButtonRight(const THWButton& button) {
    const int index = IndexOf(button);
    if (index < 0 || index + 1 >= ButtonCount())
        return;
    root_.MoveChild(button.Element(), buttons_[index + 1]->Element(), true);
    std::swap(buttons_[index], buttons_[index + 1]);
}

void THWToolbar::SetSource(const std::string& fileName) {
    source_ = fileName;
    root_.SetAttribute("source", fileName);
    external_ = true;
}

void THWToolbar::Rename(const std::string& name) {
    name_ = name;
    root_.SetAttribute("name", name);
}

void THWToolbar::SetShowCaptions(bool show) {
    showCaptions_ = show;
    root_.SetAttribute("showcaptions", show ? "True" : "False");
}

bool THWToolbar::AddHighlighter(const std::string& name) {
    for (const std::string& tied : highlighters_)
        if (EqualsIgnoreCase(tied, name))
            return false;
    highlighters_.push_back(name);
    WriteHighlighters();
    return true;
}

void THWToolbar::RemoveHighlighter(const std::string& name) {
    auto it =
        std::find_if(highlighters_.begin(), highlighters_.end(),
                     [&name](const std::string& tied) { return EqualsIgnoreCase(tied, name); });
    if (it == highlighters_.end())
        return;
    highlighters_.erase(it);
    WriteHighlighters();
}

void THWToolbar::WriteHighlighters() {
    // IsTiedTo searches this text and not the list, so it is rebuilt with each change of the list.
    highlightersText_ = JoinTies(highlighters_);
    root_.SetAttribute("highlighters", highlightersText_);
}

bool THWToolbar::IsTiedTo(const std::string& highlighter) const {
    // The separator added to the text lets the last name match too: in "CSS\SQL\" the search finds
    // "SQL\" but not "CS\". An empty name would search for the bare separator and match every
    // toolbar, so it is refused first.
    return !highlighter.empty() &&
           (highlightersText_ + kTieSeparator).find(highlighter + kTieSeparator) !=
               std::string::npos;
}

std::optional<std::string> THWToolbar::ScriptPath() const {
    return PathInsideFolder(folder_, source_);
}

std::optional<std::string> THWToolbar::IconPath(const THWButton& button) const {
    return PathInsideFolder(folder_, button.Image);
}

}  // namespace quodex
