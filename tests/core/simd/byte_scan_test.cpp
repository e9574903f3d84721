// The vectorised byte search against a plain search, in every kernel width, for needles that
// sit at the edges of the kernels' steps, repeat themselves, and differ only in letter case.

#include "simd/byte_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quodex {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The first place of needle in text, comparing ASCII letters in either case when fold is set.
std::size_t PlainFind(const std::string& text, const std::string& needle, bool fold) {
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < needle.size() && same; ++i)
            same = fold ? Lower(text[at + i]) == Lower(needle[i]) : text[at + i] == needle[i];
        if (same)
            return at;
    }
    return std::string::npos;
}

TEST(ByteScan, FindsWhatAPlainSearchFindsInEveryWidth) {
    std::mt19937 random(1214);
    // Bytes that fold into each other and bytes that only meet with bit 5 set ('@' and '`').
    const std::string alphabet = "aAbBzZ@`-\r\n \x80\xE9";
    for (VectorWidth width : {VectorWidth::Sse2, VectorWidth::Avx2, VectorWidth::Avx512}) {
        LimitVectorWidth(width);
        for (int round = 0; round < 3000; ++round) {
            std::string text(random() % 200, 'x');
            for (char& c : text)
                c = alphabet[random() % alphabet.size()];
            std::string needle(1 + random() % 6, 'x');
            for (char& c : needle)
                c = alphabet[random() % alphabet.size()];
            // Often place it, at any offset, so that there is something to find.
            if (random() % 2 && text.size() >= needle.size())
                text.replace(random() % (text.size() - needle.size() + 1), needle.size(), needle);
            const char* begin = text.data();
            const char* end = begin + text.size();
            const char* exact = FindBytes(begin, end, needle);
            ASSERT_EQ(exact ? std::size_t(exact - begin) : std::string::npos,
                      PlainFind(text, needle, false))
                << "needle '" << needle << "' in '" << text << "'";
            std::string lower = needle;
            for (char& c : lower)
                c = Lower(c);
            const char* folded = FindBytesIgnoringAsciiCase(begin, end, lower);
            ASSERT_EQ(folded ? std::size_t(folded - begin) : std::string::npos,
                      PlainFind(text, needle, true))
                << "any case: needle '" << needle << "' in '" << text << "'";
        }
    }
    LimitVectorWidth(VectorWidth::Avx512);
}

}  // namespace
}  // namespace quodex
