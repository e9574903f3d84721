/*
 * Puts a UTF-8 front on a Hunspell engine that works in the dictionary's own encoding. Open loads
 * the files and builds the object; from then on words go in through ToDictionary and suggestions
 * come back through FromDictionary. The encoding name is read once, in the constructor, and
 * decides whether iconv is needed at all.
 */
#include "spelling/spell_checker.h"

#include <iconv.h>
#include <hunspell/hunspell.hxx>

#include <optional>

#include "app/ascii_case.h"

namespace quodex {
namespace {

bool IsUtf8Name(const std::string& encoding) {
    return EqualsIgnoreCase(encoding, "UTF-8") || EqualsIgnoreCase(encoding, "UTF8");
}

// text from one encoding into another; nothing when a character has no place in the target.
std::optional<std::string> Convert(const std::string& text, const std::string& from,
                                   const std::string& to) {
    // iconv_open takes the target encoding first, then the source. It reports failure, such as an
    // unknown encoding name, as -1 and not as null.
    iconv_t converter = ::iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Four bytes of room for each input byte: "café" is 5 bytes in UTF-8, so it gets 24, and 4
    // remain after the resize when the target is ISO-8859-1.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = ::iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    ::iconv_close(converter);
    // iconv answers -1 for a character the target lacks, for malformed input and for a full buffer
    // alike; each gives nothing, never half a word.
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

Result<std::unique_ptr<SpellChecker>> SpellChecker::Open(const DictionaryFile& dictionary) {
    auto engine =
        std::make_unique<Hunspell>(dictionary.affPath.c_str(), dictionary.dicPath.c_str());
    // This must precede the constructor, which makes a std::string from the same pointer and may
    // not be given null.
    if (engine->get_dic_encoding() == nullptr)
        return Failure{"The dictionary " + dictionary.dicPath + " cannot be read."};
    return std::unique_ptr<SpellChecker>(new SpellChecker(std::move(engine), dictionary.language));
}

// engine_ is declared before encoding_, so it is already set when encoding_ asks it; the parameter
// engine is empty by then.
SpellChecker::SpellChecker(std::unique_ptr<Hunspell> engine, std::string language)
    : engine_(std::move(engine)),
      language_(std::move(language)),
      encoding_(engine_->get_dic_encoding()) {}

// Defined here because the header only forward-declares Hunspell, and deleting it through
// unique_ptr needs the full type.
SpellChecker::~SpellChecker() = default;

std::optional<std::string> SpellChecker::ToDictionary(const std::string& word) const {
    if (IsUtf8Name(encoding_))
        return word;
    return Convert(word, "UTF-8", encoding_);
}

std::string SpellChecker::FromDictionary(const std::string& word) const {
    if (IsUtf8Name(encoding_))
        return word;
    // A suggestion that cannot be converted is passed on in its original bytes, not dropped.
    return Convert(word, encoding_, "UTF-8").value_or(word);
}

bool SpellChecker::Knows(const std::string& word) const {
    const std::optional<std::string> converted = ToDictionary(word);
    return converted && engine_->spell(*converted);
}

std::vector<std::string> SpellChecker::Suggest(const std::string& word) const {
    const std::optional<std::string> converted = ToDictionary(word);
    std::vector<std::string> suggestions;
    if (!converted)
        return suggestions;
    for (const std::string& suggestion : engine_->suggest(*converted))
        suggestions.push_back(FromDictionary(suggestion));
    return suggestions;
}

// A word the encoding cannot hold is dropped silently, and Knows goes on answering false for it.
void SpellChecker::Add(const std::string& word) {
    if (const std::optional<std::string> converted = ToDictionary(word))
        engine_->add(*converted);
}

}  // namespace quodex
