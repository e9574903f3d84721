/*
 * Runs spell checking from dictionary files on disk to a corrected text. Folders are scanned for
 * dictionary pairs, one is picked by language and opened as a checker, and a session built on that
 * checker hands out unknown words. A word is answered before the next one is asked for, and a word
 * added in the session becomes known to the checker as well. User words and options go through
 * files of their own and are read back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "spelling/spell_checker.h"
#include "spelling/spell_dictionaries.h"
#include "spelling/spell_session.h"
#include "spelling/spell_settings.h"
#include "temp_dir.h"

namespace quodex::testing {
namespace {

// A small dictionary in ISO-8859-1, as many older dictionaries are: "café" is the bytes
// 63 61 66 E9 in the file.
void WriteLatin1Dictionary(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/" + name + ".aff", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\n");
    // The first line of a .dic file is its word count, here 6. The \n after \xE9 also ends the hex
    // escape, which would otherwise take in any hex digit that followed.
    WriteFile(folder + "/" + name + ".dic", "6\ncaf\xE9\nhello\nworld\nthe\nhouse\nof\n");
}

TEST(SpellDictionaries, LanguagesAreNamesUpToTheFirstDot) {
    TempDir dir;
    WriteLatin1Dictionary(dir / "Dictionary", "English");
    WriteLatin1Dictionary(dir / "Dictionary", "German.new");
    WriteFile(dir / "Dictionary/Lonely.dic", "1\nx\n");  // no .aff
    WriteFile(dir / "Dictionary/user.dic", "mine\n");
    // A folder that does not exist adds nothing and does not fail the search. Of the four .dic
    // files, Lonely and user have no .aff beside them, so two remain.
    const auto found = FindDictionaries({dir / "Dictionary", dir / "none"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].language, "English");
    EXPECT_EQ(found[1].language, "German");
    // Only the language name is cut at the dot: "German.new" is asked for as "German", while the
    // path keeps the full file name.
    EXPECT_EQ(DictionaryFor("German", found)->dicPath, dir / "Dictionary/German.new.dic");
    EXPECT_EQ(DictionaryFor("", found)->language, "English");
    EXPECT_FALSE(DictionaryFor("French", found).has_value());
    // English falls back to en_US when no dictionary is named so.
    const std::vector<DictionaryFile> system = {{"de_DE", "/d/de_DE.dic", "/d/de_DE.aff"},
                                                {"en_GB", "/d/en_GB.dic", "/d/en_GB.aff"},
                                                {"en_US", "/d/en_US.dic", "/d/en_US.aff"}};
    // en_GB comes earlier in the list, so the choice rests on the name and not on the order.
    EXPECT_EQ(DictionaryFor("English", system)->language, "en_US");
}

TEST(SpellSession, UnknownWordsAreAskedAndAnswered) {
    TempDir dir;
    WriteLatin1Dictionary(dir.Path(), "English");
    auto checker = SpellChecker::Open(*DictionaryFor("English", FindDictionaries({dir.Path()})));
    ASSERT_TRUE(checker.ok()) << checker.error();
    SpellChecker& spell = *checker.value();
    EXPECT_TRUE(spell.Knows("caf\xC3\xA9"));  // UTF-8 in, Latin-1 in the dictionary
    EXPECT_FALSE(spell.Knows("cafe"));

    // With default options the walk passes known words such as "world" and "the", whatever their
    // case.
    SpellSession session(spell, SpellOptions{},
                         "Helo world, the HOUSSE of caf\xC3\xA9 x 4th don't zzz zzz helo");
    auto first = session.Next();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->word, "Helo");
    EXPECT_EQ(first->start, 0u);
    ASSERT_FALSE(first->suggestions.empty());
    EXPECT_EQ(first->suggestions.front(), "Hello");
    // Changed in the word's case.
    EXPECT_EQ(session.Answer(SpellAnswer::Change, "hello"), "Hello");
    auto second = session.Next();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->word, "HOUSSE");
    // The answer follows the capitals of the word it replaces, so "house" for "HOUSSE" goes into
    // the text as "HOUSE".
    EXPECT_EQ(session.Answer(SpellAnswer::Change, "house"), "HOUSE");
    // "x" and "4th" are passed by the options; "don" of "don't" is asked as one word.
    auto third = session.Next();
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->word, "don't");
    session.Answer(SpellAnswer::Add, "");
    auto fourth = session.Next();
    ASSERT_TRUE(fourth.has_value());
    EXPECT_EQ(fourth->word, "zzz");
    session.Answer(SpellAnswer::IgnoreAll, "");
    auto fifth = session.Next();  // the second zzz is ignored
    ASSERT_TRUE(fifth.has_value());
    // Changing "Helo" earlier dealt with that one place, so the same misspelling in small letters
    // is asked again.
    EXPECT_EQ(fifth->word, "helo");
    session.Answer(SpellAnswer::Stop, "");
    EXPECT_FALSE(session.Next().has_value());
    EXPECT_EQ(session.Text(), "Hello world, the HOUSE of caf\xC3\xA9 x 4th don't zzz zzz helo");
    // Words passed with IgnoreAll are not among the added ones, so zzz is missing here.
    EXPECT_EQ(session.Added(), std::vector<std::string>{"don't"});
    EXPECT_TRUE(spell.Knows("don't"));

    // The user's list is kept and read back.
    ASSERT_TRUE(AppendUserWords(dir / "user.dic", session.Added()).ok());
    // A second call appends after the first word. The file is a plain list without the count line
    // of a .dic file.
    ASSERT_TRUE(AppendUserWords(dir / "user.dic", {"zzz"}).ok());
    EXPECT_EQ(ReadFile(dir / "user.dic"), "don't\nzzz\n");
    auto again = SpellChecker::Open(*DictionaryFor("English", FindDictionaries({dir.Path()})));
    LoadUserWords(dir / "user.dic", *again.value());
    // zzz is not in the English dictionary and was merely ignored in the session, so the new
    // checker can know it only from the user's list.
    EXPECT_TRUE(again.value()->Knows("zzz"));
}

TEST(SpellSettings, TheIniFileKeepsEveryOption) {
    TempDir dir;
    // No file has been written yet, and reading it gives the defaults.
    EXPECT_EQ(ReadSpellOptions(dir / "spell.ini"), SpellOptions{});
    SpellOptions changed;
    changed.autoCheck = true;
    changed.ignoreSingleChars = false;
    changed.startFromCursor = true;
    changed.dictionary = "German";
    ASSERT_TRUE(WriteSpellOptions(dir / "spell.ini", changed).ok());
    EXPECT_EQ(ReadSpellOptions(dir / "spell.ini"), changed);
    EXPECT_NE(ReadFile(dir / "spell.ini").find("[Spelling]"), std::string::npos);
    // The key in the file differs from the field's name: ignoreSingleChars set to false is stored
    // as cbIgnoreChar=0.
    EXPECT_NE(ReadFile(dir / "spell.ini").find("cbIgnoreChar=0"), std::string::npos);
}

}  // namespace
}  // namespace quodex::testing
