#pragma once

#include <string>

namespace quodex {

// The program's manual is HTML in the program folder's "help", the scripting manual in its
// "scripting" folder; a topic is a page name ("index.html").
std::string HelpTopicPath(const std::string& programFolder, const std::string& topic);
std::string ScriptingHelpTopicPath(const std::string& programFolder, const std::string& topic);

// The vendor's pages the Help menus open in the desktop's browser.
inline constexpr char kOnlineHelpAddress[] = "https://quodex.example/help/";
inline constexpr char kHomePageAddress[] = "https://quodex.example/";
inline constexpr char kSupportPageAddress[] = "https://quodex.example/support/";
inline constexpr char kSupportMailAddress[] = "mailto:support@quodex.example";

}  // namespace quodex
