/*
 * Keeps a tree of projects, folders and file references in step with the XML document that stores
 * it. Each item holds its own element, so adding an item creates the element first and then the
 * object, and removing one takes the element out before the object is dropped. THWProjectGroup
 * owns the document root and the projects, and each item owns its children. Loading does not adopt
 * the file's document: it rebuilds the tree through the same AddProject, AddFolder and AddFile
 * calls, so their duplicate rules apply to files as well.
 */
#include "projects/project_group.h"

#include <algorithm>
#include <cctype>

namespace quodex {

namespace {

constexpr char kAlreadyFile[] = "File Already Exists";
constexpr char kAlreadyFolder[] = "Folder Already Exists";
constexpr char kAlreadyProject[] = "Project Already Exists";

// tolower is defined for unsigned char values and EOF, so the lambda takes its argument as
// unsigned char; a plain negative char would be out of range.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A group's children, renumbered after one left.
template <class List>
void Renumber(List& items) {
    // Position() must equal the index in the list, so this has to follow each erase: after index 1
    // of 0, 1, 2 is dropped, the old 2 becomes 1.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->SetPosition(static_cast<int>(i));
}

}  // namespace

THWProjectItem::THWProjectItem(TXObject element, THWProjectItem* parent, int position)
    : element_(std::move(element)), parent_(parent), position_(position) {}

std::string THWProjectItem::Name() const {
    return element_.ChildValue("name");
}

void THWProjectItem::SetName(const std::string& text) {
    element_.SetChildValue("name", text);
}

std::string THWProjectItem::ItemType() const {
    return element_.ChildValue("type");
}

std::string THWProjectItem::DisplayName() const {
    const std::string name = Name();
    // The type is compared without regard to case, and other items keep their whole name, so a
    // project named "a/b" is not shortened.
    if (Lower(ItemType()) != "file")
        return name;
    // Files listed on Windows name their folders with backslashes.
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

// The "items" element is created on the first addition, so an item without children has none in
// the document.
TXObject THWProjectItem::Items() {
    if (std::optional<TXObject> items = element_.FindChild("items"))
        return *items;
    return element_.AddChild("items");
}

THWProjectItem* THWProjectItem::Append(TXObject element) {
    // ItemCount() is read before the new child is in the list, so the third child gets position 2.
    // The returned pointer survives later additions, because the vector moves the unique_ptr and
    // not the item; it ends when the child is removed.
    children_.push_back(std::make_unique<THWProjectItem>(std::move(element), this, ItemCount()));
    return children_.back().get();
}

Result<THWProjectItem*> THWProjectItem::AddFile(const std::string& path) {
    for (const auto& child : children_) {
        // The full path is compared and other types are ignored, so "/a/x.c" and "/b/x.c" can
        // stand side by side, as can a folder of the same name.
        if (Lower(child->ItemType()) == "file" && child->Name() == path)
            return Failure{kAlreadyFile};
    }
    TXObject item = Items().AddChild("item");
    item.AddChildValue("name", path);
    item.AddChildValue("type", "file");
    return Append(item);
}

Result<THWProjectItem*> THWProjectItem::AddFolder(const std::string& name) {
    for (const auto& child : children_) {
        // The type is not looked at: a file "/a/src" shows as "src" and therefore blocks a new
        // folder "src".
        if (child->DisplayName() == name)
            return Failure{kAlreadyFolder};
    }
    TXObject item = Items().AddChild("item");
    item.AddChildValue("name", name);
    item.AddChildValue("type", "folder");
    item.AddChildValue("fullname", name);
    return Append(item);
}

THWProjectItem* THWProjectItem::GetFile(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->DisplayName() == name)
            return child.get();
    }
    return nullptr;
}

THWProjectItem* THWProjectItem::GetFolder(const std::string& name) const {
    // The lookup is the same for both kinds: it returns the first child with that display name,
    // whatever its type, so a caller that needs a folder must check ItemType().
    return GetFile(name);
}

THWProjectItem* THWProjectItem::Item(int index) const {
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

void THWProjectItem::DeleteItem(int index) {
    if (index < 0 || index >= ItemCount())
        return;
    // This destroys the child object but leaves its element in the document; RemoveItem calls
    // Remove on the child first to take out both.
    children_.erase(children_.begin() + index);
    Renumber(children_);
}

// The item's object stays in its owner's list afterwards, so the caller must erase it there, as
// RemoveItem and RemoveProject do. Pointers to any item below this one are invalid after the call.
void THWProjectItem::Remove() {
    for (auto& child : children_)
        child->Remove();
    children_.clear();
    element_.RemoveFromParent();
}

void THWProjectItem::RemoveItem(int index) {
    if (THWProjectItem* child = Item(index)) {
        child->Remove();
        DeleteItem(index);
    }
}

THWProjectGroup::THWProjectGroup() : root_(TXObject::Create()) {}

Result<THWProjectItem*> THWProjectGroup::AddProject(const std::string& name) {
    // The lookup comes before the element is created, so a refused name leaves the document
    // unchanged.
    if (GetProject(name))
        return Failure{kAlreadyProject};
    TXObject project = root_.AddChild("project");
    project.AddChildValue("name", name);
    project.AddChildValue("type", "Project");
    projects_.push_back(std::make_unique<THWProjectItem>(project, nullptr, ProjectCount()));
    return projects_.back().get();
}

THWProjectItem* THWProjectGroup::GetProject(const std::string& name) const {
    for (const auto& project : projects_) {
        if (project->DisplayName() == name)
            return project.get();
    }
    return nullptr;
}

void THWProjectGroup::RemoveProject(int index) {
    if (index < 0 || index >= ProjectCount())
        return;
    // The element has to go while the object that holds it still exists; the erase on the next
    // line destroys that object.
    projects_[static_cast<std::size_t>(index)]->Remove();
    projects_.erase(projects_.begin() + index);
    Renumber(projects_);
}

THWProjectItem* THWProjectGroup::Project(int index) const {
    if (index < 0 || index >= ProjectCount())
        return nullptr;
    return projects_[static_cast<std::size_t>(index)].get();
}

void THWProjectGroup::Clear() {
    // All pointers to projects and their items end here; the root is replaced as well, so the
    // document and the list are empty together.
    projects_.clear();
    root_ = TXObject::Create();
}

namespace {

// Adds what element describes to parent, then its own items to what was added. Other types
// add nothing, and their content is skipped.
Status Import(THWProjectItem& parent, const TXObject& element) {
    // An element without a type or a name is passed over together with its content and does not
    // count as an error.
    if (!element.HasChild("type") || !element.HasChild("name"))
        return Succeeded();
    const std::string type = element.ChildValue("type");
    const std::string name = element.ChildValue("name");
    // A placeholder: each branch below either replaces it or returns.
    Result<THWProjectItem*> added = Failure{};
    if (type == "folder")
        added = parent.AddFolder(name);
    else if (type == "file")
        added = parent.AddFile(name);
    else
        return Succeeded();
    if (!added.ok())
        return added.failure();
    // The children go under the item just added, so the nesting of the file is repeated level by
    // level. The first refused addition ends the whole import.
    if (std::optional<TXObject> items = element.FindChild("items")) {
        for (int i = 0; i < items->ChildCount(); ++i) {
            if (Status imported = Import(*added.value(), *items->ChildAt(i)); !imported.ok())
                return imported;
        }
    }
    return Succeeded();
}

}  // namespace

Result<bool> THWProjectGroup::LoadFromFile(const std::string& path) {
    // The file is read into a document of its own, since root_ is built anew below; content the
    // model does not carry over is therefore absent from the next save.
    TXObject loaded = TXObject::Create();
    if (!loaded.LoadFromFile(path)) {
        Clear();
        return false;
    }
    Clear();
    for (int i = 0; i < loaded.ChildCount(); ++i) {
        const TXObject element = *loaded.ChildAt(i);
        if (!element.IsElement() || !element.HasChild("name"))
            continue;
        Result<THWProjectItem*> project = AddProject(element.ChildValue("name"));
        if (!project.ok())
            return project.failure();
        if (std::optional<TXObject> items = element.FindChild("items")) {
            for (int j = 0; j < items->ChildCount(); ++j) {
                if (Status imported = Import(*project.value(), *items->ChildAt(j)); !imported.ok())
                    return imported.failure();
            }
        }
    }
    // The name is taken over once all projects are in; SaveToFile likewise sets it after the write
    // has succeeded.
    fileName_ = path;
    return true;
}

Status THWProjectGroup::SaveToFile(const std::string& path) {
    if (Status saved = root_.SaveToFile(path); !saved.ok())
        return saved;
    fileName_ = path;
    return Succeeded();
}

}  // namespace quodex
