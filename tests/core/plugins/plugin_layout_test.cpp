/*
 * Checks the rules that place a plug-in in the main window: its size and position, the menu it
 * joins and whether it receives events. The functions take plain values or a Tplugininfo, so no
 * window is needed.
 */
#include "plugins/plugin_layout.h"

#include <gtest/gtest.h>

#include "plugins/plugin_registry.h"

namespace quodex::testing {
namespace {

Tplugininfo Typed(const std::string& type, const std::string& events = "") {
    Tplugininfo info;
    info.menu = "Entry";
    info.object = "Object";
    info.type = type;
    info.events = events;
    return info;
}

// Each side falls back alone, to 401 wide or 326 high. A leading plus is accepted; blanks, units,
// fractions, zero and negatives are not.
TEST(PluginLayout, ToolWindowSizeFallsBackToTheDesignSizePerSide) {
    struct Case {
        const char* width;
        const char* height;
        PluginWindowSize size;
    };
    const Case cases[] = {
        {"300", "200", {300, 200}},   {"abc", "200", {401, 200}}, {"300", "", {300, 326}},
        {"+250", "12px", {250, 326}}, {"-5", "0", {401, 326}},    {" 300", "2.5", {401, 326}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolWindowSize(c.width, c.height), c.size) << c.width << " by " << c.height;
}

// The margins are 5 and 20 pixels: 100 + 1000 - 401 - 5 = 694 and 50 + 700 - 326 - 20 = 404. A
// small main window gives negative positions, which are not clamped.
TEST(PluginLayout, ToolWindowSitsAtTheMainWindowsBottomRight) {
    EXPECT_EQ(ToolWindowPlace(100, 50, 1000, 700, {401, 326}), (PluginWindowPlace{694, 404}));
    EXPECT_EQ(ToolWindowPlace(0, 0, 300, 200, {401, 326}), (PluginWindowPlace{-106, -146}));
}

// Halves go to the even neighbour: 400.5 becomes 400, but 401.5 becomes 402.
TEST(PluginLayout, ViewerPaneIsHalfTheEditorPanelRoundedHalfToEven) {
    const std::pair<int, int> cases[] = {{800, 400}, {801, 400}, {803, 402},
                                         {1, 0},     {3, 2},     {0, 0}};
    for (const auto& [panel, pane] : cases)
        EXPECT_EQ(ViewerPaneWidth(panel), pane) << panel;
}

// Case and the & are ignored when matching, and the caption is returned as the menu spells it.
TEST(PluginLayout, TypeChoosesTheMenu) {
    const std::vector<std::string> menus = {"&File", "&Edit", "&View", "&Action", "&Tools"};
    struct Case {
        const char* type;
        std::optional<std::string> menu;
    };
    const Case cases[] = {
        {"viewer", "&View"},      {"Viewer", "&View"},    {"TOOL", "&Tools"},
        {"action", "&Action"},    {"&aCtion", "&Action"}, {"Edit", "&Edit"},
        {"Macros", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluginMenuFor(Typed(c.type), menus), c.menu) << c.type;
}

// KindOf ignores case but WantsEvents does not, so "Viewer" is a viewer that gets no events.
TEST(PluginLayout, OnlyExactViewerAndToolTypesWithEventsTrueGetEvents) {
    struct Case {
        const char* type;
        const char* events;
        bool wants;
    };
    const Case cases[] = {
        {"viewer", "true", true}, {"tool", "true", true}, {"Viewer", "true", false},
        {"tool", "True", false},  {"viewer", "", false},  {"Action", "true", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WantsEvents(Typed(c.type, c.events)), c.wants) << c.type << " " << c.events;
    EXPECT_EQ(KindOf(Typed("Viewer")), PluginKind::Viewer);
    EXPECT_EQ(KindOf(Typed("tOOl")), PluginKind::Tool);
    EXPECT_EQ(KindOf(Typed("&Action")), PluginKind::Action);
}

}  // namespace
}  // namespace quodex::testing
