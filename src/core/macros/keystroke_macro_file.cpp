#include "macros/keystroke_macro_file.h"

#include "app/text_file.h"

namespace quodex {

Status SaveKeystrokeMacro(const std::string& path, std::string_view recorderText) {
    std::string text(kKeystrokeMacroHeader);
    text += '\n';
    text += recorderText;
    text += '\n';
    return ReplaceFileContents(path, text);
}

Result<std::string> LoadKeystrokeMacro(const std::string& path) {
    Result<std::string> read = ReadWholeFile(path);
    if (!read.ok())
        return read.failure();
    std::string_view text = read.value();
    const std::size_t lineEnd = text.find('\n');
    std::string_view header = text.substr(0, lineEnd);
    if (!header.empty() && header.back() == '\r')
        header.remove_suffix(1);
    if (lineEnd == std::string_view::npos || header != kKeystrokeMacroHeader)
        return Failure{path + " is not a keystroke macro file"};
    std::string_view body = text.substr(lineEnd + 1);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.remove_suffix(1);
    return std::string(body);
}

}  // namespace quodex
