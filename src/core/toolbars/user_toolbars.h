#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "toolbars/user_toolbar.h"

namespace quodex {

// Refuses a toolbar name that cannot be a folder of its own under the toolbars folder: an empty
// one, one holding "/" or a NUL, or one beginning with "." ("." and ".." included).
Status CheckToolbarName(const std::string& name);

// The user toolbars of the program folder's "toolbars": one subfolder per toolbar holding its
// "toolbar.xml", its external script and its icons.
class THWToolbars {
  public:
    // Forgets the list and reads every non-hidden subfolder holding "toolbar.xml", in name order.
    void LoadFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }

    int ToolbarCount() const { return static_cast<int>(toolbars_.size()); }
    // nullptr past the end.
    THWToolbar* ToolbarAt(int index) const;
    // The first toolbar of that name, without regard to case, or nullptr.
    THWToolbar* FindToolbar(const std::string& name) const;

    // Makes the toolbar's folder (when missing) and a "toolbar.xml" holding only its name, and
    // appends the toolbar. A name that cannot be a folder, or that a toolbar has already, is
    // refused, so an existing toolbar's file is never written over.
    Result<THWToolbar*> NewToolbar(const std::string& name);
    // NewToolbar, then a copy of the script (unless the folder holds a file of its name) that the
    // toolbar's buttons run.
    Result<THWToolbar*> NewExternalToolbar(const std::string& name, const std::string& scriptPath);
    // Takes the toolbar out of the list and renames its own file to "toolbar.bak", which is never
    // read; a file that cannot be renamed stays, and nothing is said.
    void DeleteToolbar(THWToolbar* toolbar);

  private:
    std::string folder_;
    std::vector<std::unique_ptr<THWToolbar>> toolbars_;
};

}  // namespace quodex
