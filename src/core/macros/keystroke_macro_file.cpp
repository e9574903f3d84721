#include "macros/keystroke_macro_file.h"

#include <sys/stat.h>

#include "app/text_file.h"

namespace quodex {

Status SaveKeystrokeMacro(const std::string& path, std::string_view recorderText) {
    std::string text(kKeystrokeMacroHeader);
    text += '\n';
    text += recorderText;
    text += '\n';
    // A recording holds whatever was typed, passwords included: a new file is the user's
    // alone. An existing one keeps the mode its owner gave it.
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    Status saved = ReplaceFileContents(path, text);
    if (saved.ok() && !existed)
        (void)::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    return saved;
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
