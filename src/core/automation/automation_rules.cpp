/*
 * Works out an error text, a message box kind and a script's working folder from the arguments
 * alone, keeping no state between calls.
 */
#include "automation/automation_rules.h"

#include "app/path_names.h"

namespace quodex {

std::string ListIndexErrorText(long long index) {
    return "List index out of bounds (" + std::to_string(index) + ")";
}

MessageType MessageDialogType(int dlgtype) {
    switch (dlgtype) {
        case 0:
            return MessageType::Warning;
        case 1:
            return MessageType::Error;
        case 3:
            return MessageType::Confirmation;
        case 4:
            return MessageType::Plain;
        // Type 2 has no case of its own and arrives here together with unknown values.
        default:
            return MessageType::Information;
    }
}

std::string ScriptWorkingDirectory(const std::string& objectFolder, bool currentIsNewFile,
                                   const std::string& currentFilename,
                                   const std::string& programFolder) {
    if (!objectFolder.empty())
        return objectFolder;
    if (currentIsNewFile || currentFilename.empty()) {
        // "/opt/q" and "/opt/q/" both give "/opt/q/scripts"; an empty program folder gives the
        // relative "scripts".
        std::string folder = programFolder;
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        return folder + "scripts";
    }
    return FolderOf(currentFilename);
}

}  // namespace quodex
