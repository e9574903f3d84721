#pragma once

#include <string_view>

// Names of the config.ini sections and keys that parts of the program read and write through
// the options holder's raw access, beside the [Settings] keys of the options window.
namespace quodex::config {

inline constexpr std::string_view kConfigFileName = "config.ini";

// Folder of the user highlighter files.
inline constexpr std::string_view kHighlightersSection = "Highlighters";
inline constexpr std::string_view kDirectoryKey = "Directory";
inline constexpr std::string_view kHighlightersFolderName = "Highlighters";

// Extension with its dot (".log") = name of the highlighter always used for it.
inline constexpr std::string_view kHighlighterFilesSection = "HighlighterFiles";

// Keys of the section named after each highlighter.
inline constexpr std::string_view kHelpFileKey = "HELPFILE";
inline constexpr std::string_view kHelpFileParametersKey = "HELPFILEPAR";
inline constexpr std::string_view kRunProgramKey = "EXEFILE";
inline constexpr std::string_view kRunParametersKey = "EXEFILEPAR";
inline constexpr std::string_view kRunInConsoleKey = "EXEFILEDOS";

// The main window.
inline constexpr std::string_view kMainWindowSection = "fQXEdit";
inline constexpr std::string_view kWidthKey = "width";
inline constexpr std::string_view kHeightKey = "height";
inline constexpr std::string_view kTopKey = "top";
inline constexpr std::string_view kLeftKey = "left";
inline constexpr int kDefaultWidth = 735;
inline constexpr int kDefaultHeight = 563;
inline constexpr int kDefaultTop = 128;
inline constexpr int kDefaultLeft = 245;
inline constexpr std::string_view kEditToolbarKey = "ATBEdit";
inline constexpr std::string_view kMacroToolbarKey = "ATBMacro";
inline constexpr std::string_view kRulerKey = "pRuler";
// The debug log switch; the program reads it and never writes it.
inline constexpr std::string_view kDebugLogKey = "DEBUGLOG";

// The hex window.
inline constexpr std::string_view kHexWindowSection = "fHexEdit";
inline constexpr std::string_view kHexUserToolsKey = "aUserTools";
inline constexpr std::string_view kHexRulerKey = "memohex_RULER";

}  // namespace quodex::config
