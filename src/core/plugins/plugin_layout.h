#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quodex {

struct Tplugininfo;

// The three kinds of plug-in, by their type text compared in lower case; any type other than
// "viewer" and "tool" is an action placed in the main menu of that caption.
enum class PluginKind { Viewer, Tool, Action };
PluginKind KindOf(const Tplugininfo& plugin);

// The plug-in window's design size, which a tool window keeps where width or height is not
// a number.
inline constexpr int kPluginWindowWidth = 401;
inline constexpr int kPluginWindowHeight = 326;

struct PluginWindowSize {
    int width = kPluginWindowWidth;
    int height = kPluginWindowHeight;
    bool operator==(const PluginWindowSize&) const = default;
};

struct PluginWindowPlace {
    int left = 0;
    int top = 0;
    bool operator==(const PluginWindowPlace&) const = default;
};

// A tool window's size from its width and height texts, each falling back to the design size
// when it is not a positive integer.
PluginWindowSize ToolWindowSize(const std::string& width, const std::string& height);

// Where a new tool window goes: the bottom right of the main window (left, top, width and
// height of its frame), 5 pixels in from its right edge and 20 up from its bottom.
PluginWindowPlace ToolWindowPlace(int mainLeft, int mainTop, int mainWidth, int mainHeight,
                                  PluginWindowSize size);

// The viewer pane's width: half the editor panel, rounded to the nearest integer with halves
// to even.
int ViewerPaneWidth(int editorPanelWidth);

// The menu that receives the plug-in's entry: "&View" for a viewer, "&Tools" for a tool, for
// an action the top-level menu (of topMenus) whose caption equals its type when letter case and
// the accelerator mark "&" are ignored; none when no menu has that caption.
std::optional<std::string> PluginMenuFor(const Tplugininfo& plugin,
                                         const std::vector<std::string>& topMenus);

// Whether the plug-in is told of document events: events exactly "true" and type exactly
// "viewer" or "tool" (letter case counts here, unlike for the menu).
bool WantsEvents(const Tplugininfo& plugin);

}  // namespace quodex
