/*
 * Builds small program folders on disk and checks how plug-in packages are found, parsed and
 * filtered. ReadPluginFile parses one plugins.xml; ReadPluginRegistries walks the packages and
 * leaves out entries whose library is refused, logging the reason. PluginLibraryPath and
 * PluginImagePath are also called directly, to test which files an entry may name. Log lines
 * collect in the ProgramTree, so its logged member is checked after the read that fills it.
 */
#include "plugins/plugin_registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "plugins/plugin_paths.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

namespace fs = std::filesystem;

// The texts go into the XML unescaped, so they must not contain markup characters; more is meant
// to hold further elements.
std::string Entry(const std::string& menu, const std::string& object,
                  const std::string& more = "") {
    return "<e><menu>" + menu + "</menu><object>" + object + "</object>" + more + "</e>";
}

std::string Registry(const std::string& entries) {
    return "<plugins><visual>" + entries + "</visual></plugins>";
}

// A program folder with plug-in packages; each package's library is a file of its own.
struct ProgramTree {
    TempDir dir;
    std::vector<std::string> logged;
    // The returned function keeps a pointer to this tree, so the tree has to stay in place for as
    // long as the function may be called.
    PluginLog Log() {
        return [this](const std::string& line) { logged.push_back(line); };
    }
    // The returned folder ends with a slash, so callers append file names directly. The empty
    // lib.so is enough because these tests look at paths and permissions and do not load the
    // library.
    std::string Package(const std::string& name, const std::string& registry) {
        const std::string folder = dir / ("plugins/" + name + "/");
        fs::create_directories(folder);
        WriteFile(folder + "plugins.xml", registry);
        WriteFile(folder + "lib.so", "");
        return folder;
    }
    // The location is relative to the program folder, not to the package, so name has to match the
    // one given to Package.
    std::string Library(const std::string& name) {
        return "<location>plugins/" + name + "</location><filename>lib.so</filename>";
    }
    // Each call reads the disk again and adds to logged, so a second call in the same test would
    // repeat its log lines.
    std::vector<std::string> Menus() {
        std::vector<std::string> menus;
        for (const PluginPackage& package : ReadPluginRegistries(dir.Path(), Log()))
            for (const RegisteredPlugin& plugin : package.plugins)
                menus.push_back(plugin.info.menu);
        return menus;
    }
};

// Names sort by character code, so Mid comes before alpha. The hidden folder, the folder without a
// registry and the plugins.xml lying directly in plugins are passed over without a log line.
TEST(PluginRegistry, PackagesAreReadInNameOrderAndOnlyVisibleOnesWithARegistry) {
    ProgramTree program;
    for (const char* name : {"zeta", "alpha", ".hidden", "Mid"})
        program.Package(name, Registry(Entry(name, "Obj", program.Library(name))));
    fs::create_directories(program.dir / "plugins/empty");
    WriteFile(program.dir / "plugins/plugins.xml", Registry(Entry("loose", "Obj")));

    EXPECT_EQ(program.Menus(), (std::vector<std::string>{"Mid", "alpha", "zeta"}));
    EXPECT_TRUE(program.logged.empty());
}

TEST(PluginRegistry, EntriesNeedAMenuAndAnObjectAndOnlyTheFirstVisualIsRead) {
    ProgramTree program;
    const std::string folder = program.Package(
        "p", "<plugins><visual>" + Entry("A", "ObjA", "<type>viewer</type><width>300</width>") +
                 Entry("", "NoMenu") + Entry("NoObject", "") + "<!-- a note -->" +
                 "<e><object>X</object></e>" + Entry("B", "ObjB") + "</visual><visual>" +
                 Entry("C", "ObjC") + "</visual></plugins>");
    // Neither A nor B names a library, yet both come back: this function only parses, and the
    // library check belongs to ReadPluginRegistries.
    const std::vector<Tplugininfo> entries = ReadPluginFile(folder + "plugins.xml", program.Log());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].menu, "A");
    EXPECT_EQ(entries[0].object, "ObjA");
    EXPECT_EQ(entries[0].type, "viewer");
    EXPECT_EQ(entries[0].width, "300");
    EXPECT_EQ(entries[0].height, "");
    // The xml field holds the whole entry element as text, along with the separate fields.
    EXPECT_EQ(entries[0].xml,
              "<e><menu>A</menu><object>ObjA</object><type>viewer</type><width>300</width></e>");
    EXPECT_EQ(entries[1].menu, "B");
    EXPECT_TRUE(program.logged.empty());
}

// Only files that cannot be opened or parsed are logged. Well-formed XML with another root, or
// with no entries, yields nothing and no message.
TEST(PluginRegistry, UnreadableAndMalformedFilesAreLoggedAndYieldNothing) {
    struct Case {
        const char* content;  // nullptr: no file at all
        // Null here means that no log line is expected, unlike a null content, which means that no
        // file is written.
        const char* logged;
    };
    const Case cases[] = {
        {nullptr, "Error: Unable to load document, may not a valid XML document"},
        {"<plugins><visual>",
         "Could not parse document. Reason: Premature end of data in tag "
         "visual line 1"},
        {"", "Could not parse document. Reason: Document is empty"},
        {"<other><visual><e><menu>m</menu><object>o</object></e></visual></other>", nullptr},
        {"<plugins/>", nullptr},
    };
    for (const Case& c : cases) {
        // A new tree for each case gives an empty log and no file left over from the previous
        // case.
        ProgramTree program;
        const std::string path = program.dir / "plugins.xml";
        if (c.content)
            WriteFile(path, c.content);
        EXPECT_TRUE(ReadPluginFile(path, program.Log()).empty());
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
        EXPECT_EQ(program.logged, expected) << (c.content ? c.content : "(no file)");
    }
}

// The path is resolved before it is compared with the package folder, so what counts is where the
// file really lies, not how the entry spells it.
TEST(PluginRegistry, LibrariesAreTakenOnlyFromInsideTheirPackage) {
    ProgramTree program;
    const std::string folder = program.Package("pkg", "");
    WriteFile(program.dir / "plugins/other.so", "");
    // The link itself sits inside the package but leads to plugins/other.so, so a comparison of
    // the unresolved path would accept it.
    fs::create_symlink(program.dir / "plugins/other.so", folder + "link.so");
    fs::create_directories(folder + "bin");
    WriteFile(folder + "bin/inner.so", "");
    struct Case {
        const char* location;
        const char* filename;
        std::string result;  // the library, or the log line
    };
    // Accepted paths and the "outside" messages show resolved paths, so the expected text is built
    // from the canonical folder; the "no library file" messages use the path as joined from the
    // program folder.
    const std::string plugins = fs::canonical(program.dir / "plugins").string() + "/";
    const std::string outside = " is outside its plug-in folder " + plugins + "pkg/";
    // Backslashes work as separators, and "bin/.." is accepted because it leads back into the
    // package. The last row names a directory, which is reported like a missing file.
    const Case cases[] = {
        {"plugins/pkg", "lib.so", plugins + "pkg/lib.so"},
        {"plugins\\pkg\\", "bin\\inner.so", plugins + "pkg/bin/inner.so"},
        {"plugins/pkg/bin/..", "lib.so", plugins + "pkg/lib.so"},
        {"plugins/pkg", "../other.so",
         "Plugin \"Menu\" refused: " + plugins + "other.so" + outside},
        {"plugins/pkg", "link.so", "Plugin \"Menu\" refused: " + plugins + "other.so" + outside},
        {"plugins", "other.so", "Plugin \"Menu\" refused: " + plugins + "other.so" + outside},
        {"plugins/pkg", "missing.so",
         "Plugin \"Menu\" refused: no library file " + program.dir.Path() +
             "plugins/pkg/missing.so"},
        {"plugins/pkg", "", "Plugin \"Menu\" refused: it names no library file"},
        {"plugins/pkg", "bin",
         "Plugin \"Menu\" refused: no library file " + program.dir.Path() + "plugins/pkg/bin"},
    };
    for (const Case& c : cases) {
        Tplugininfo info;
        info.menu = "Menu";
        info.location = c.location;
        info.filename = c.filename;
        const Result<std::string> library = PluginLibraryPath(program.dir.Path(), folder, info);
        // Value and error are folded into one string, so a single column can hold either outcome
        // and a mismatch shows the actual message.
        EXPECT_EQ(library.ok() ? library.value() : library.error(), c.result)
            << c.location << " + " << c.filename;
    }
}

// An absolute location may lie outside the package, but then ownership and write permission decide
// in place of the folder check.
TEST(PluginRegistry, AnAbsoluteLibraryMustBeChangeableOnlyByItsOwner) {
    ProgramTree program;
    const std::string folder = program.Package("pkg", "");
    // A second temporary folder keeps the library outside the program tree, so the package rule
    // cannot be what accepts it.
    TempDir elsewhere;
    const std::string library = elsewhere / "lib.so";
    WriteFile(library, "");
    ::chmod(elsewhere.Path().c_str(), 0755);
    const std::string canonical = fs::canonical(library).string();
    Tplugininfo info;
    info.menu = "Abs";
    info.location = elsewhere.Path();
    info.filename = "lib.so";
    struct Case {
        mode_t file;
        mode_t folder;
        bool accepted;
    };
    // The refused rows each add one write permission: group on the file, others on the file, and
    // group on the folder. The folder matters because whoever can write to it can replace the file
    // without having write access to the file itself.
    const Case cases[] = {
        {0644, 0755, true}, {0664, 0755, false}, {0646, 0755, false}, {0644, 0775, false}};
    for (const Case& c : cases) {
        ::chmod(library.c_str(), c.file);
        ::chmod(elsewhere.Path().c_str(), c.folder);
        const Result<std::string> found = PluginLibraryPath(program.dir.Path(), folder, info);
        if (c.accepted)
            EXPECT_EQ(found.ok() ? found.value() : found.error(), canonical);
        else
            EXPECT_EQ(found.ok() ? found.value() : found.error(),
                      "Plugin \"Abs\" refused: " + canonical +
                          " may be changed by other users: it and its folder must belong to you "
                          "or root and be writable by no one else")
                << std::oct << c.file << " " << c.folder;
    }
    ::chmod(elsewhere.Path().c_str(), 0700);
}

TEST(PluginRegistry, RefusedEntriesAreLoggedAndLeftOut) {
    ProgramTree program;
    // From plugins/pkg, "../../escape.so" climbs two levels to the program folder, which is
    // outside the package.
    program.Package("pkg", Registry(Entry("Good", "G", program.Library("pkg")) +
                                    Entry("Bad", "B",
                                          "<location>plugins/pkg</location>"
                                          "<filename>../../escape.so</filename>")));
    // The file has to exist, or the entry would be refused as missing instead of as outside its
    // folder.
    WriteFile(program.dir / "escape.so", "");
    // Menus() does the reading that fills logged, so it must run before the log is checked. The
    // refusal of Bad does not cost the package its good entry.
    EXPECT_EQ(program.Menus(), std::vector<std::string>{"Good"});
    ASSERT_EQ(program.logged.size(), 1u);
    EXPECT_EQ(program.logged[0],
              "Plugin \"Bad\" refused: " + fs::canonical(program.dir / "escape.so").string() +
                  " is outside its plug-in folder " +
                  fs::canonical(program.dir / "plugins").string() + "/pkg/");
}

// Images follow a looser rule than libraries: the whole program folder is allowed, and a file
// elsewhere is accepted unless other users may change it.
TEST(PluginRegistry, ImagesAreReadFromTheProgramFolderOrFromProtectedFiles) {
    ProgramTree program;
    WriteFile(program.dir / "icon.png", "");
    TempDir elsewhere;
    WriteFile(elsewhere / "open.png", "");
    WriteFile(elsewhere / "shared.png", "");
    ::chmod((elsewhere / "shared.png").c_str(), 0666);
    ::chmod(elsewhere.Path().c_str(), 0755);
    // Results are canonical paths, so the expected prefixes are resolved too; otherwise a
    // temporary folder reached through a link would not match.
    const std::string home = fs::canonical(program.dir.Path()).string() + "/";
    const std::string other = fs::canonical(elsewhere.Path()).string() + "/";
    struct Case {
        std::string image;
        std::string result;
    };
    // No image and a missing image both succeed with an empty string. An error is kept for a file
    // that exists but is not accepted, such as shared.png, whose mode 0666 lets others write to
    // it.
    const Case cases[] = {
        {"", ""},
        {"icon.png", home + "icon.png"},
        {"missing.png", ""},
        {elsewhere / "open.png", other + "open.png"},
        {elsewhere / "shared.png", "Plugin \"Menu\": image " + other +
                                       "shared.png not used: it is outside the program folder "
                                       "and may be changed by other users"},
    };
    for (const Case& c : cases) {
        Tplugininfo info;
        info.menu = "Menu";
        info.image = c.image;
        const Result<std::string> image = PluginImagePath(program.dir.Path(), info);
        EXPECT_EQ(image.ok() ? image.value() : image.error(), c.result) << c.image;
    }
    ::chmod(elsewhere.Path().c_str(), 0700);
}

}  // namespace
}  // namespace quodex::testing
