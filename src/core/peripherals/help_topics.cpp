/*
 * Builds the paths of manual pages by joining folder and page name, without checking that the page
 * exists.
 */
#include "peripherals/help_topics.h"

#include "app/path_names.h"

namespace quodex {

std::string HelpTopicPath(const std::string& programFolder, const std::string& topic) {
    return JoinPath(JoinPath(programFolder, "help"), topic);
}

std::string ScriptingHelpTopicPath(const std::string& programFolder, const std::string& topic) {
    return JoinPath(JoinPath(JoinPath(programFolder, "help"), "scripting"), topic);
}

}  // namespace quodex
