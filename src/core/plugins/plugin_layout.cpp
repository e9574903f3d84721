/*
 * Decides where a plug-in appears: its kind, window size and position, pane width and menu. The
 * kind comes from the type text without regard to case and steers the menu choice; for an action
 * the same text is matched against the menu captions.
 */
#include "plugins/plugin_layout.h"

#include <charconv>
#include <cmath>

#include "app/ascii_case.h"
#include "plugins/plugin_registry.h"

namespace quodex {
namespace {

// "&File" and "file" are one caption.
std::string CaptionKey(const std::string& caption) {
    std::string key;
    for (char c : caption)
        if (c != '&')
            key += FoldAsciiCase(c);
    return key;
}

int PositiveOr(const std::string& text, int fallback) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts no plus sign, so one is skipped by hand: "+12" gives 12. Trailing text
    // such as "12px", or a number too large for int, gives the fallback.
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // A window cannot be empty or negative: such a value is no size.
    if (error != std::errc() || end != last || first == last || value <= 0)
        return fallback;
    return value;
}

}  // namespace

PluginKind KindOf(const Tplugininfo& plugin) {
    const std::string type = LowerAscii(plugin.type);
    if (type == "viewer")
        return PluginKind::Viewer;
    if (type == "tool")
        return PluginKind::Tool;
    return PluginKind::Action;
}

PluginWindowSize ToolWindowSize(const std::string& width, const std::string& height) {
    return {PositiveOr(width, kPluginWindowWidth), PositiveOr(height, kPluginWindowHeight)};
}

PluginWindowPlace ToolWindowPlace(int mainLeft, int mainTop, int mainWidth, int mainHeight,
                                  PluginWindowSize size) {
    // With the main window at 100, 50 and 1000 by 700 in size, a 401 by 326 tool window goes to
    // 694, 404.
    return {mainLeft + mainWidth - size.width - 5, mainTop + mainHeight - size.height - 20};
}

int ViewerPaneWidth(int editorPanelWidth) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(editorPanelWidth / 2.0));
}

std::optional<std::string> PluginMenuFor(const Tplugininfo& plugin,
                                         const std::vector<std::string>& topMenus) {
    switch (KindOf(plugin)) {
        case PluginKind::Viewer:
            return "&View";
        case PluginKind::Tool:
            return "&Tools";
        case PluginKind::Action:
            break;
    }
    const std::string wanted = CaptionKey(plugin.type);
    // An empty type would otherwise match a caption that is empty or consists only of "&".
    if (wanted.empty())
        return std::nullopt;
    for (const std::string& caption : topMenus)
        if (CaptionKey(caption) == wanted)
            return caption;
    return std::nullopt;
}

bool WantsEvents(const Tplugininfo& plugin) {
    // Compares the raw type rather than KindOf, so "Viewer" is placed as a viewer but receives no
    // events.
    return plugin.events == "true" && (plugin.type == "viewer" || plugin.type == "tool");
}

}  // namespace quodex
