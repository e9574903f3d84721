/*
 * Keeps the colours of highlighter attributes in one ini file per component, in the syntax folder
 * under the program folder. Loading takes the attributes in use both as the list of sections to
 * look for and as the fallback for missing keys, and saving writes the sections and keys under the
 * names that loading reads. Sections of other names in a file are not looked at.
 */
#include "highlighters/syntax_colors.h"

#include <sys/stat.h>

#include "app/path_names.h"
#include "app/text_file.h"
#include "options/ini_file.h"

namespace quodex {

std::string SyntaxFolder(const std::string& programFolder) {
    return JoinPath(programFolder, "syntax/");
}

std::string SyntaxColorsPath(const std::string& programFolder, std::string_view component) {
    return SyntaxFolder(programFolder) + "Syntax" + std::string(component) + ".syn";
}

std::vector<AttributeColors> LoadSyntaxColors(const std::string& path,
                                              const std::vector<AttributeColors>& current) {
    std::vector<AttributeColors> loaded;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return loaded;
    IniFile file(path);
    for (const auto& attribute : current) {
        // A section with none of the three keys counts as absent, so the attribute is left out of
        // the result instead of returned with its current values; the result can thus be shorter
        // than current.
        if (!file.Read(attribute.name, "Foreground") && !file.Read(attribute.name, "Background") &&
            !file.Read(attribute.name, "Style"))
            continue;
        AttributeColors colors = attribute;
        colors.background = static_cast<std::int32_t>(
            file.ReadInteger(attribute.name, "Background", colors.background));
        colors.foreground = static_cast<std::int32_t>(
            file.ReadInteger(attribute.name, "Foreground", colors.foreground));
        colors.style = static_cast<int>(file.ReadInteger(attribute.name, "Style", colors.style));
        loaded.push_back(std::move(colors));
    }
    return loaded;
}

Status SaveSyntaxColors(const std::string& path, const std::vector<AttributeColors>& attributes) {
    std::string text;
    for (const auto& attribute : attributes) {
        text += "[" + attribute.name + "]\r\n";
        text += "Background=" + std::to_string(attribute.background) + "\r\n";
        text += "Foreground=" + std::to_string(attribute.foreground) + "\r\n";
        text += "Style=" + std::to_string(attribute.style) + "\r\n\r\n";
    }
    ::mkdir(FolderOf(path).c_str(), 0777);
    return ReplaceFileContents(path, text);
}

}  // namespace quodex
