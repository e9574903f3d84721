#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/user_interaction.h"

namespace quodex {

// Upper / Lower: only the letters a-z and A-Z change; every other byte, accented letters of the
// single-byte character set included, stays as it is.
std::string UpperCaseAscii(std::string_view text);
std::string LowerCaseAscii(std::string_view text);

// An entry read as an integer the way the commands read it: a whole decimal number with an
// optional sign that fits in 32 bits; nullopt otherwise. The value -1000 also counts as no
// integer, as it did when it served as the "not a number" mark.
std::optional<std::int32_t> ParseCommandInteger(std::string_view text);

// The one character whose code is the low 8 bits of code (321 gives "A", -1 gives "\xFF").
std::string CharacterForCode(std::int64_t code);

// ASCII Code: asks for a code ("Insert ASCII Code as Charactor" / "Enter ASCII Code"). Answers
// the one character to insert at the caret (replacing any selection), or nullopt when the user
// cancelled or the entry was no integer ("Please enter a valid integer value." was shown).
std::optional<std::string> AskAsciiCodeCharacter(UserInteraction& ui);

// The numbers of a Num Count range, from and to both included, counting up when to >= from
// and down otherwise, as decimal texts.
std::vector<std::string> NumberRange(std::int64_t from, std::int64_t to);

// Num Count: asks for a range ("Insert Numeric Count" / "Enter Number Range", default "0-10").
// Answers the numbers to insert as a column starting at the caret (see InsertColumn), or
// nullopt when the user cancelled, left the entry empty, or the entry had no "-" (then only
// "Range not found, starting at 0" was shown). The text before the first "-" is the start (0
// when it is no integer), the text after it the end (10 when it is no integer).
std::optional<std::vector<std::string>> AskNumCount(UserInteraction& ui);

// Inserts texts as a column into lines: texts[i] goes into line (line + i) at byte column
// column, the way the caret moves back to the column and one line down after each insertion.
// A line shorter than the column is padded with spaces; numbers that run past the last line
// get new lines of their own, so none is lost.
void InsertColumn(std::vector<std::string>& lines, std::size_t line, std::size_t column,
                  const std::vector<std::string>& texts);

// Get ASCII Code: with a selection of exactly one character, shows its code (0 to 255) in the
// display box "ASCII code value"; otherwise asks for a character ("Get ASCII code for
// charactor" / "Enter Charactor") and shows the code of the entry's first character. An empty
// entry or Cancel shows nothing.
void ShowAsciiCode(UserInteraction& ui, std::string_view selection);

// Get Charactor: with a selection that is an integer, shows the character of that code (low 8
// bits) in the display box "ASCII Charactor value"; otherwise asks for a code ("Get ASCII
// charactor for code" / "Enter Code") and shows the character of the entry, where an entry that
// is no integer counts as 0. Cancel shows nothing.
void ShowCharacterForCode(UserInteraction& ui, std::string_view selection);

// Base64Encode: the selection (or the whole text) encoded in standard Base64 (RFC 4648
// alphabet, "=" padding, no line breaks); the result replaces what was encoded.
std::string Base64Encode(std::string_view bytes);

}  // namespace quodex
