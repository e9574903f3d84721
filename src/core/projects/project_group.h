#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "xml/xobject.h"

namespace quodex {

// A project, a folder of a project or a file reference, each backed by one element of the
// group's document: "name" and "type" children ("Project", "folder", "file"), a folder's
// "fullname", and "items" holding the children in the order added.
class THWProjectItem {
  public:
    THWProjectItem(TXObject element, THWProjectItem* parent, int position);
    THWProjectItem(const THWProjectItem&) = delete;
    THWProjectItem& operator=(const THWProjectItem&) = delete;

    // A file's name without its folder; anything else's name.
    std::string DisplayName() const;
    std::string Name() const;
    void SetName(const std::string& text);
    std::string ItemType() const;

    // A reference to the file at path; the same path twice in one item is refused with
    // "File Already Exists" (two files of one name in different folders are not).
    Result<THWProjectItem*> AddFile(const std::string& path);
    // "Folder Already Exists" when a child of that display name exists.
    Result<THWProjectItem*> AddFolder(const std::string& name);
    // The child of that display name, or nullptr.
    THWProjectItem* GetFile(const std::string& name) const;
    THWProjectItem* GetFolder(const std::string& name) const;

    THWProjectItem* Item(int index) const;
    int ItemCount() const { return static_cast<int>(children_.size()); }
    // Drops the child at index from the list; the ones after it move up.
    void DeleteItem(int index);
    // Removes the children's elements and then this item's own from the document.
    void Remove();
    // Removes the child at index from the document and from the list.
    void RemoveItem(int index);

    // The item this one belongs to; nullptr for a project.
    THWProjectItem* Parent() const { return parent_; }
    int Position() const { return position_; }
    void SetPosition(int position) { position_ = position; }
    const TXObject& Element() const { return element_; }

  private:
    THWProjectItem* Append(TXObject element);
    TXObject Items();

    TXObject element_;
    THWProjectItem* parent_;
    int position_;
    std::vector<std::unique_ptr<THWProjectItem>> children_;
};

// A named collection of projects kept in one XML file: root "xobject", one "project" element
// per project in the order added.
class THWProjectGroup {
  public:
    THWProjectGroup();

    // "Project Already Exists" when a project of that name exists (case-sensitive).
    Result<THWProjectItem*> AddProject(const std::string& name);
    THWProjectItem* GetProject(const std::string& name) const;
    // Removes the project at index from the document and from the list.
    void RemoveProject(int index);
    THWProjectItem* Project(int index) const;
    int ProjectCount() const { return static_cast<int>(projects_.size()); }

    // Replaces the group with the file's projects, rebuilt in the program's own layout. False
    // (and the group left empty) when the file cannot be read or is no XML; a duplicate in the
    // file fails with its message, keeping what was read before it.
    Result<bool> LoadFromFile(const std::string& path);
    Status SaveToFile(const std::string& path);
    const std::string& FileName() const { return fileName_; }
    const TXObject& Document() const { return root_; }

  private:
    void Clear();

    TXObject root_;
    std::vector<std::unique_ptr<THWProjectItem>> projects_;
    std::string fileName_;
};

}  // namespace quodex
