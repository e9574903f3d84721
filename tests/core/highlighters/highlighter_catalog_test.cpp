/*
 * Tests how a document gets its highlighter, from .hgl files and option filters to the final
 * choice. The catalog searches built-in filters and a cache of user highlighters by extension, or
 * finds either sort by list name. ResolveDocumentHighlighter puts a document's own state on top of
 * that: a fixed document, a user's choice or a stored extension comes before the search. The
 * remaining tests cover filter editing and the .hgl parser whose results feed the cache.
 */
#include "highlighters/highlighter_catalog.h"

#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include "highlighters/document_highlighter.h"
#include "highlighters/hgl_file.h"
#include "highlighters/highlighter_cache.h"
#include "options/options_holder.h"
#include "temp_dir.h"

namespace quodex {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// Time stands still here unless a test assigns now, so the age of the cache can be chosen without
// waiting.
class FixedClock final : public Clock {
  public:
    TimePoint Now() const override { return now; }
    TimePoint now = std::chrono::system_clock::now();
};

constexpr std::string_view kLogsHgl =
    "[Highlighter]\r\nName=Server Logs\r\nExtensions=LOG OUT\r\n\r\n[Keywords]\r\n"
    "Levels=ERROR WARN\r\n";

// Declaration order matters: the options are built from the home folder, and the catalog from the
// options and the clock. Tests later change options and clock in place and expect the catalog to
// notice.
class CatalogTest : public ::testing::Test {
  protected:
    CatalogTest() : options(home.Path()), catalog(options, clock) {
        ::mkdir((home.Path() + "Highlighters").c_str(), 0777);
    }
    std::string Hgl(std::string_view listName) const {
        return home.Path() + "Highlighters/" + std::string(listName) + ".hgl";
    }
    // Gives "-" when no highlighter fits, so that a case table can hold plain strings.
    std::string Found(std::string_view fileName) const {
        auto found = catalog.FindForFile(fileName);
        return found ? catalog.CommonName(*found) : std::string("-");
    }

    testing::ScopedProgramHome home;
    FixedClock clock;
    Tfopts options;
    HighlighterCatalog catalog;
};

// The user file is written before the cache is rebuilt, because extension search finds user
// highlighters through the cache.
TEST_F(CatalogTest, ChoosesByExtensionAsASubstringInSearchOrder) {
    WriteFile(Hgl("Logs"), kLogsHgl);
    ASSERT_TRUE(catalog.RebuildCache());
    struct Case {
        const char* file;
        const char* highlighter;
    } cases[] = {
        {"/src/main.c", "CPlusPlus"},
        // ".h" is inside "*.htm", and HTML comes first.
        {"page.h", "HTML"},
        // Pascal lists ".inc" before PHP does.
        {"notes.inc", "Pascal"},
        {"x.JS", "JScript"},
        {"a.awk", "AWK"},
        // The default ignore list holds *.txt and *.log.
        {"data.txt", "-"},
        {"server.log", "-"},
        {"core.out", "Server Logs"},
        {"Makefile", "-"},
        {"dir.c/readme", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.file), c.highlighter) << c.file;

    // With *.log off the ignore list, the same name now reaches the LOG extension of the user
    // highlighter. No rebuild is needed, as the list is read at each search.
    options.Controls().edtAutoScanIgnore = "*.txt";
    EXPECT_EQ(Found("server.log"), "Server Logs");
}

// Two built-ins, at 0 and 18, share the list name JavaScript, so a lookup by name can only reach
// the first. User files follow the 19 built-ins under their file name, "Logs", not under the Name
// they declare.
TEST_F(CatalogTest, FindsByListNameBuiltInsFirstThenUserFiles) {
    WriteFile(Hgl("Logs"), kLogsHgl);
    EXPECT_EQ(catalog.FindByName("C++"), HighlighterChoice::BuiltIn(3));
    EXPECT_EQ(catalog.FindByName("JavaScript"), HighlighterChoice::BuiltIn(0));
    EXPECT_EQ(catalog.FindByName("c++"), std::nullopt);
    EXPECT_EQ(catalog.FindByName("Logs"), HighlighterChoice::User(Hgl("Logs")));
    EXPECT_EQ(catalog.FindByName("Nothing"), std::nullopt);

    auto names = catalog.ListHighlighterNames();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names[0], "JavaScript");
    EXPECT_EQ(names[18], "JavaScript");
    EXPECT_EQ(names[19], "Logs");
}

// A file without a Name and a folder that merely ends in .hgl are left out, yet the rebuild still
// succeeds. The separator is the single byte B5, not its UTF-8 form.
TEST_F(CatalogTest, CacheLinesHoldPatternsTheSeparatorByteAndThePath) {
    WriteFile(Hgl("Logs"), kLogsHgl);
    WriteFile(Hgl("Broken"), "[Keywords]\r\nA=b\r\n");
    ::mkdir((home.Path() + "Highlighters/dir.hgl").c_str(), 0777);
    ASSERT_TRUE(catalog.RebuildCache());
    EXPECT_EQ(ReadFile(catalog.CachePath()), "*.LOG;*.OUT\xB5" + Hgl("Logs") + "\r\n");
}

TEST_F(CatalogTest, AFreshCacheIsUsedAndAStaleOneRebuilt) {
    using namespace std::chrono;
    WriteFile(Hgl("Logs"), kLogsHgl);
    // A cache that names a highlighter the folder no longer holds shows which one was used.
    const std::string stale = std::string("*.zz") + kCacheSeparator + "/gone.hgl\r\n";
    // The cache file carries the real time of writing, so its age is made by moving the clock
    // ahead. It is rewritten each round because a rebuild replaces its contents.
    for (auto [age, used] :
         {std::pair{hours(20), true}, std::pair{hours(36), false}, std::pair{hours(48), false}}) {
        WriteFile(catalog.CachePath(), stale);
        clock.now = system_clock::now() + age;
        ASSERT_TRUE(catalog.LoadOrRebuildCache());
        // The file /gone.hgl does not exist, so its common name comes from the path alone. Finding
        // it proves that the cached line was used without a look at the folder.
        EXPECT_EQ(Found("a.zz") == "gone", used) << age.count();
        EXPECT_EQ(Found("a.out") == "Server Logs", !used) << age.count();
    }
    EXPECT_TRUE(HighlighterCacheIsFresh(system_clock::now(), system_clock::now() + hours(35)));
    EXPECT_FALSE(HighlighterCacheIsFresh(system_clock::now(), system_clock::now() + hours(37)));
}

TEST_F(CatalogTest, AddingAnExtensionToABuiltInAndToAUserHighlighter) {
    // Only the patterns after the bar grow; the description in front keeps its old list.
    ASSERT_TRUE(catalog.AddExtension(HighlighterChoice::BuiltIn(3), ".xyz"));
    EXPECT_EQ(options.Controls().highlighters[3].filter,
              "C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp;*.xyz");

    WriteFile(Hgl("Logs"), kLogsHgl);
    auto logs = HighlighterChoice::User(Hgl("Logs"));
    ASSERT_TRUE(catalog.AddExtension(logs, ".out2"));
    // The second call differs only in letter case and adds nothing, since user extensions are
    // stored in upper case. Rereading the file also shows that the keyword section survives the
    // rewrite.
    ASSERT_TRUE(catalog.AddExtension(logs, ".OUT2"));
    auto reread = LoadHgl(Hgl("Logs"));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread.value().Patterns(), "*.LOG;*.OUT;*.OUT2");
    EXPECT_EQ(reread.value().keywords.size(), 1u);
}

TEST(HighlighterFilters, EditedPatternsUpdateTheFilterAndItsDescription) {
    std::string filter = "Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi";
    // The old patterns are replaced inside the description too, with commas for semicolons. The
    // typed bar is dropped, because a bar separates description from patterns.
    EXPECT_EQ(FilterWithPatterns(filter, "*.pl;*.pm;*.cgi", "*.pl;*.PM|"),
              "Perl Files (*.pl,*.PM)|*.pl;*.PM");
    EXPECT_EQ(PatternsShownAfterEdit("*.pl;*.PM|"), "*.pl,*.PM");
    EXPECT_EQ(ExtensionsFromPatterns("*.log; *.out"), (std::vector<std::string>{"log", "out"}));
    EXPECT_EQ(FilterPatterns("no bar"), "no bar");
}

TEST_F(CatalogTest, ADocumentsHighlighterComesFromItsChoiceItsStoredExtensionOrItsName) {
    DocumentHighlighterState opened;
    EXPECT_EQ(ResolveDocumentHighlighter(catalog, opened, false, "/w/main.c", ""),
              HighlighterChoice::BuiltIn(3));
    EXPECT_EQ(opened.sourceName, "/w/main.c");

    // A stored choice for the extension wins over the search.
    ASSERT_TRUE(catalog.StoreChoice(".xyz", "C++"));
    DocumentHighlighterState stored;
    EXPECT_EQ(ResolveDocumentHighlighter(catalog, stored, false, "/w/b.xyz", ""),
              HighlighterChoice::BuiltIn(3));
    EXPECT_EQ(stored.name, "C++");

    // A fixed document does not search again.
    DocumentHighlighterState fixed;
    fixed.fixed = true;
    EXPECT_EQ(ResolveDocumentHighlighter(catalog, fixed, false, "/w/main.c", ""), std::nullopt);

    // A new document without a hint has none; with a template's name it takes that one's.
    DocumentHighlighterState fresh;
    // The same state is used twice: a first attempt that finds nothing must not stop a later one
    // with a template name.
    EXPECT_EQ(ResolveDocumentHighlighter(catalog, fresh, true, "", ""), std::nullopt);
    EXPECT_EQ(ResolveDocumentHighlighter(catalog, fresh, true, "", "page.css"),
              HighlighterChoice::BuiltIn(7));

    // The user's choice is found by name again after highlighting was switched away.
    DocumentHighlighterState chosen;
    // The remembered name wins over the file name: main.c would otherwise give C++ at 3, not Perl
    // at 10.
    chosen.chosen = true;
    chosen.name = "Perl";
    EXPECT_EQ(ResolveDocumentHighlighter(catalog, chosen, false, "/w/main.c", ""),
              HighlighterChoice::BuiltIn(10));
}

// Blanks around "=" and doubled blanks in lists are tolerated, and style names match in any letter
// case. [Sample] takes the rest of the text as it stands, so a bracketed line in it opens no
// section.
TEST(HglFile, ParsesItsSectionsAndNamesTheLineOfAFault) {
    auto parsed = ParseHgl(
        "; a comment\n[Highlighter]\nName = Logs\nExtensions=LOG  OUT\nCaseSensitive=1\n"
        "[Keywords]\nLevels=ERROR WARN\n[Comments]\nLine=// #\nBlock=/* */\n"
        "[Strings]\nDelimiters=\" '\nEscape=\\\n[Numbers]\nEnabled=0\n[Symbols]\n"
        "Characters=+-\n[Style.Comment]\nForeground=#00A000\nItalic=1\n"
        "[Sample]\n[not a section]\nERROR x\n",
        "t.hgl");
    ASSERT_TRUE(parsed) << parsed.error();
    const auto& d = parsed.value();
    EXPECT_EQ(d.name, "Logs");
    EXPECT_EQ(d.Patterns(), "*.LOG;*.OUT");
    EXPECT_TRUE(d.caseSensitive);
    ASSERT_EQ(d.keywords.size(), 1u);
    EXPECT_EQ(d.keywords[0].words, (std::vector<std::string>{"ERROR", "WARN"}));
    EXPECT_EQ(d.lineComments, (std::vector<std::string>{"//", "#"}));
    ASSERT_EQ(d.blockComments.size(), 1u);
    EXPECT_EQ(d.blockComments[0].second, "*/");
    EXPECT_EQ(d.stringDelimiters, "\"'");
    EXPECT_EQ(d.stringEscape, '\\');
    EXPECT_FALSE(d.numbers);
    ASSERT_NE(d.StyleOf("comment"), nullptr);
    EXPECT_EQ(d.StyleOf("Comment")->foreground, 0x00A000u);
    EXPECT_TRUE(d.StyleOf("Comment")->italic);
    EXPECT_EQ(d.sample, "[not a section]\nERROR x\n");

    // Faults found on a line carry its number, counted from 1. A missing Name is known only at the
    // end of the text, so that message names just the file.
    struct Bad {
        const char* text;
        const char* error;
    } bad[] = {
        {"[Keywords]\nA=b\n", "t.hgl: the [Highlighter] section gives no Name"},
        {"Name=x\n", "t.hgl, line 1: a key before the first section"},
        {"[Highlighter\n", "t.hgl, line 1: a section name must end with ]"},
        {"[Highlighter]\nName=x\njunk\n", "t.hgl, line 3: expected key=value"},
        {"[Highlighter]\nName=x\n[Style.A]\nBold=maybe\n", "t.hgl, line 4: Bold must be 0 or 1"},
        {"[Highlighter]\nName=x\n[Style.A]\nForeground=green\n",
         "t.hgl, line 4: Foreground must be a colour written #RRGGBB"},
        {"[Highlighter]\nName=x\n[Comments]\nBlock=/*\n",
         "t.hgl, line 4: Block takes an opening and a closing marker"},
        {"", "t.hgl: the [Highlighter] section gives no Name"},
    };
    for (const auto& b : bad) {
        auto result = ParseHgl(b.text, "t.hgl");
        ASSERT_FALSE(result) << b.text;
        EXPECT_EQ(result.error(), b.error);
    }
}

}  // namespace
}  // namespace quodex
