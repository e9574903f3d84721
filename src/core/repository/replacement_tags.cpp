/*
 * Turns the stored text of a piece into the text to insert. PieceTextToInsert fixes the order:
 * tags are expanded, one final line break is dropped, then the other breaks are converted, so
 * breaks inside the answers are converted too.
 */
#include "repository/replacement_tags.h"

namespace quodex {

std::string ExpandReplacementTags(std::string_view text, const AskTagValue& ask) {
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find("<#", from);
        // The search for ">" is skipped without a "<#", as npos + 2 would wrap round to 1.
        const std::size_t close =
            open == std::string_view::npos ? std::string_view::npos : text.find('>', open + 2);
        if (close == std::string_view::npos) {
            result.append(text.substr(from));
            return result;
        }
        result.append(text.substr(from, open - from));
        std::string_view inside = text.substr(open + 2, close - open - 2);
        // For "<#name x=1>" blank is 4 and the name is "name"; without a blank, npos takes all of
        // inside.
        const std::size_t blank = inside.find_first_of(" \t\r\n");
        const std::string name(inside.substr(0, blank));
        if (std::optional<std::string> value = ask(name))
            result += *value;
        from = close + 1;
    }
}

std::string_view WithoutFinalLineBreak(std::string_view text) {
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n'))
        text.remove_suffix(1);
    return text;
}

std::string WithLineEnds(std::string_view text, LineEnds ends) {
    const std::string_view lineEnd = LineEndBytes(ends);
    std::string result;
    result.reserve(text.size());
    for (std::size_t from = 0;;) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos) {
            result.append(text.substr(from));
            return result;
        }
        // For "a\r\nb" lf is 2 and lineStop 1, so the CR goes with its LF; a lone CR is copied as
        // text.
        const std::size_t lineStop = lf > from && text[lf - 1] == '\r' ? lf - 1 : lf;
        result.append(text.substr(from, lineStop - from));
        result.append(lineEnd);
        from = lf + 1;
    }
}

std::string PieceTextToInsert(std::string_view stored, bool expandTags, const AskTagValue& ask,
                              LineEnds ends) {
    // Held in a named string because WithoutFinalLineBreak returns a view into it.
    const std::string expanded =
        expandTags ? ExpandReplacementTags(stored, ask) : std::string(stored);
    return WithLineEnds(WithoutFinalLineBreak(expanded), ends);
}

}  // namespace quodex
