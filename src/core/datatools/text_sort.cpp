#include "datatools/text_sort.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <numeric>
#include <string>

#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include "lines/line_models.h"

namespace quodex {

namespace {

// The collation key of a line: strxfrm of the case-folded line, so that comparing two keys
// byte-wise answers what strcoll would answer for the folded lines. One key per line turns the
// sort's n log n comparisons into plain byte comparisons.
std::string ByteCollationKey(std::string_view line) {
    std::string folded(line.substr(0, std::min(line.size(), line.find('\0'))));
    for (char& c : folded)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string key(folded.size() * 2 + 16, '\0');
    std::size_t need = std::strxfrm(key.data(), folded.c_str(), key.size());
    if (need >= key.size()) {
        key.assign(need + 1, '\0');
        std::strxfrm(key.data(), folded.c_str(), key.size());
    }
    key.resize(need);
    return key;
}

// The character classes towlower folds by: the user's when they are UTF-8, else C.UTF-8's, so
// that a UTF-8 document folds its letters even when the program runs under the "C" locale.
locale_t FoldingLocale() {
    static const locale_t locale = [] {
        const char* codeset = nl_langinfo(CODESET);
        if (codeset && std::strcmp(codeset, "UTF-8") == 0)
            return duplocale(LC_GLOBAL_LOCALE);
        locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return utf8 ? utf8 : duplocale(LC_GLOBAL_LOCALE);
    }();
    return locale;
}

// The characters of UTF-8 text; a byte that starts no well-formed character stands for itself
// in the range U+DC80..U+DCFF, where no letter folds.
std::wstring DecodeUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        const std::size_t length = Utf8SequenceLength(
            std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
        if (length == 0) {
            out.push_back(static_cast<wchar_t>(0xDC00 + c));
            ++p;
            continue;
        }
        std::uint32_t code = length == 1   ? c
                             : length == 2 ? c & 0x1F
                             : length == 3 ? c & 0x0F
                                           : c & 0x07;
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (p[k] & 0x3F);
        out.push_back(static_cast<wchar_t>(code));
        p += length;
    }
    return out;
}

// ByteCollationKey for a UTF-8 line: characters folded by towlower, ordered by wcsxfrm; the
// wide key is written most significant byte first, so that byte order is its order.
std::string CharacterCollationKey(std::string_view line) {
    std::wstring folded = DecodeUtf8(line.substr(0, std::min(line.size(), line.find('\0'))));
    const locale_t locale = FoldingLocale();
    for (wchar_t& c : folded)
        c = towlower_l(static_cast<wint_t>(c), locale);
    std::wstring wide(folded.size() * 2 + 16, L'\0');
    std::size_t need = std::wcsxfrm(wide.data(), folded.c_str(), wide.size());
    if (need >= wide.size()) {
        wide.assign(need + 1, L'\0');
        std::wcsxfrm(wide.data(), folded.c_str(), wide.size());
    }
    std::string key;
    key.reserve(need * 4);
    for (std::size_t i = 0; i < need; ++i) {
        const auto v = static_cast<std::uint32_t>(wide[i]);
        key.push_back(static_cast<char>(v >> 24));
        key.push_back(static_cast<char>(v >> 16));
        key.push_back(static_cast<char>(v >> 8));
        key.push_back(static_cast<char>(v));
    }
    return key;
}

std::string CollationKey(std::string_view line, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? CharacterCollationKey(line) : ByteCollationKey(line);
}

}  // namespace

int CompareLinesForSort(std::string_view a, std::string_view b, TextEncoding encoding) {
    return CollationKey(a, encoding).compare(CollationKey(b, encoding));
}

std::vector<std::string> SortLines(std::vector<std::string> lines, bool removeDuplicates,
                                   bool descending, TextEncoding encoding) {
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const auto& line : lines)
        keys.push_back(CollationKey(line, encoding));

    // Order of source positions by key, equal keys by source position, so that each group of
    // equal lines starts with the first one met.
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        int c = keys[x].compare(keys[y]);
        return c != 0 ? c < 0 : x < y;
    });

    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i + 1;
        while (end < order.size() && keys[order[end]] == keys[order[i]])
            ++end;
        if (removeDuplicates) {
            sorted.push_back(std::move(lines[order[i]]));
        } else {
            // A line equal to lines already placed goes before them: later ones come first.
            for (std::size_t j = end; j > i; --j)
                sorted.push_back(std::move(lines[order[j - 1]]));
        }
        i = end;
    }
    if (descending)
        std::reverse(sorted.begin(), sorted.end());
    return sorted;
}

std::string SortText(std::string_view text, SortAction action, TextEncoding encoding,
                     std::string_view lineEnd) {
    bool removeDuplicates = action == SortAction::SortAscRmDup ||
                            action == SortAction::SortDescRmDup || action == SortAction::DelDup;
    bool descending = action == SortAction::SortDesc || action == SortAction::SortDescRmDup;
    auto lines = SortLines(CutLines(text), removeDuplicates, descending, encoding);

    std::string result;
    for (const auto& line : lines) {
        result += line;
        result += lineEnd;
    }
    // Every command but DelDup drops the break after the last line.
    if (action != SortAction::DelDup && !result.empty())
        result.resize(result.size() - lineEnd.size());
    return result;
}

}  // namespace quodex
