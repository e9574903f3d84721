/*
 * Builds and reads back the texts that tie file types to the program on a freedesktop system. A
 * caller turns extensions into MIME types with KnownMimeType or, failing that, OwnMimeType, and
 * passes the types to DesktopEntryText, MimePackageText and UpdatedMimeAppsList. MimePackageTypes
 * reverses MimePackageText, so types declared earlier can be carried into the next package. Only
 * KnownMimeType touches the disk; writing the results is left to the caller.
 */
#include "associations/desktop_files.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "app/text_file.h"
#include "app/text_units.h"

namespace quodex {

namespace {

// A string value of a desktop entry: \ doubled, line breaks and tabs as escapes.
std::string StringValue(const std::string& text) {
    std::string value;
    for (char c : text) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

std::string Lower(std::string text) {
    // std::tolower is defined only for EOF and the values of unsigned char, so the lambda takes
    // unsigned char; a negative char would be out of range.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string XmlUnescaped(std::string text) {
    // The ampersand comes last so that only one layer of escaping is removed: "&amp;lt;" gives
    // "&lt;", not "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        // The search resumes behind the character just put in, so a restored & does not form a new
        // entity with the text after it: "&amp;amp;" gives "&amp;".
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), plain);
    }
    return text;
}

// Splits at semicolons and drops empty items, so a closing semicolon adds nothing: "a;b;" gives a
// and b.
std::vector<std::string> ListOf(const std::string& value) {
    std::vector<std::string> items;
    std::size_t from = 0;
    while (from <= value.size()) {
        const std::size_t semicolon = value.find(';', from);
        // Without a further semicolon the count is at least as large as the rest of the value, and
        // substr stops at the end.
        const std::string item = value.substr(from, semicolon - from);
        if (!item.empty())
            items.push_back(item);
        if (semicolon == std::string::npos)
            break;
        from = semicolon + 1;
    }
    return items;
}

// Closes each item with a semicolon, the last one too; no items give an empty value.
std::string JoinList(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items)
        value += item + ";";
    return value;
}

}  // namespace

// The layers go on in the reverse of the order in which a reader takes them off: quoting first,
// then the file's string escapes, then the percent signs. For a$b the quoted form is "a\$b" and
// the value "a\\$b"; one backslash in the argument ends as four.
std::string ExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : StringValue(quoted)) {
        // A single % would be read as the start of a field code such as %f.
        if (c == '%')
            value += "%%";
        else
            value += c;
    }
    return value;
}

std::string DesktopEntryText(const std::string& executable, const std::string& icon,
                             const std::vector<std::string>& mimeTypes) {
    // All three Exec lines share this quoted program. Their %f is added outside it, because
    // ExecArgument would turn it into a literal %%f.
    const std::string exec = ExecArgument(executable);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quodex\n"
           "GenericName=Text Editor\n"
           "Comment=Edit text files of any size\n"
           "Exec=" +
           exec +
           " %f\n"
           "Icon=" +
           StringValue(icon) +
           "\n"
           "Terminal=false\n"
           "Categories=Utility;TextEditor;\n"
           "MimeType=" +
           JoinList(mimeTypes) +
           "\n"
           "Actions=edit;print;\n"
           "\n"
           "[Desktop Action edit]\n"
           "Name=Edit with Quodex\n"
           "Exec=" +
           exec +
           " /e %f\n"
           "\n"
           "[Desktop Action print]\n"
           "Name=Print with Quodex\n"
           "Exec=" +
           exec + " /p %f\n";
}

std::optional<std::string> KnownMimeType(const std::string& extension,
                                         const std::vector<std::string>& dataDirs) {
    const std::string glob = "*" + Lower(extension);
    std::optional<std::string> best;
    // Lower than a weight of 0, so the first match is taken whatever non-negative weight it has.
    int bestWeight = -1;
    for (const std::string& dir : dataDirs) {
        const Result<std::string> text = ReadWholeFile(dir + "/mime/globs2");
        // A folder without a readable globs2 file is passed over, and the others still count.
        if (!text.ok())
            continue;
        for (const std::string& line : SplitTextLines(text.value())) {
            if (line.empty() || line[0] == '#')
                continue;
            // weight:type:glob[:flags]
            const std::size_t first = line.find(':');
            // A line with no colon must not be searched again, since npos + 1 wraps round to 0.
            const std::size_t second =
                first == std::string::npos ? std::string::npos : line.find(':', first + 1);
            if (second == std::string::npos)
                continue;
            const std::size_t third = line.find(':', second + 1);
            // Serves lines with and without flags. In "50:text/csv:*.csv" there is no third colon,
            // so the pattern runs to the end of the line; otherwise it stops at that colon.
            const std::string pattern = line.substr(second + 1, third - second - 1);
            if (Lower(pattern) != glob)
                continue;
            const int weight = std::atoi(line.substr(0, first).c_str());
            // Only a greater weight replaces the match, so on a tie the earlier folder in dataDirs
            // wins, and within a file the earlier line.
            if (weight > bestWeight) {
                bestWeight = weight;
                best = line.substr(first + 1, second - first - 1);
            }
        }
    }
    return best;
}

std::string OwnMimeType(const std::string& extension) {
    std::string name;
    for (char c : Lower(extension)) {
        // Leading dots are skipped, while later ones become underscores: ".Tar.gz" gives
        // "application/x-quodex-tar_gz".
        if (c == '.' && name.empty())
            continue;
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-';
        name += plain ? c : '_';
    }
    return "application/x-quodex-" + name;
}

std::string MimePackageText(const std::map<std::string, std::string>& extensionOfType) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    // The map yields the types in sorted order, so equal content gives equal text. The order and
    // spacing inside the type and glob tags must stay in step with the expression in
    // MimePackageTypes.
    for (const auto& [type, extension] : extensionOfType) {
        text += "  <mime-type type=\"" + MarkupEscaped(type) + "\">\n";
        text += "    <comment>" + MarkupEscaped(extension) + " file</comment>\n";
        text += "    <glob pattern=\"*" + MarkupEscaped(extension) + "\"/>\n";
        text += "  </mime-type>\n";
    }
    return text + "</mime-info>\n";
}

std::map<std::string, std::string> MimePackageTypes(const std::string& text) {
    std::map<std::string, std::string> types;
    // The lazy middle part stops at the nearest glob, which pairs each type with its own
    // extension. The star of the glob is matched outside the group, so the extension comes back
    // without it.
    static const std::regex kType(
        "<mime-type type=\"([^\"]*)\">[\\s\\S]*?<glob pattern=\"\\*([^\"]*)\"/>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kType);
         it != std::sregex_iterator(); ++it)
        types[XmlUnescaped((*it)[1])] = XmlUnescaped((*it)[2]);
    return types;
}

std::string UpdatedMimeAppsList(const std::string& text, const std::string& entry,
                                const std::vector<std::string>& defaults,
                                const std::vector<std::string>& added) {
    // The line ends are dropped here and written back as LF, so a list with CR LF comes out with
    // LF.
    std::vector<std::string> lines = SplitTextLines(text);
    // Puts entry into the list of type in section: first for a default, last for an addition.
    const auto update = [&](const std::string& section, const std::string& type, bool first) {
        const std::string header = "[" + section + "]";
        // The section is looked up anew on every call, because adding lines to the vector can
        // invalidate earlier iterators.
        auto start = std::find(lines.begin(), lines.end(), header);
        if (start == lines.end()) {
            // A new section is set off by one blank line, unless the text is empty or already ends
            // with one.
            if (!lines.empty() && !lines.back().empty())
                lines.emplace_back();
            lines.push_back(header);
            lines.push_back(type + "=" + entry + ";");
            return;
        }
        auto end = std::find_if(start + 1, lines.end(),
                                [](const std::string& line) { return line.starts_with("["); });
        for (auto line = start + 1; line != end; ++line) {
            // The equals sign is part of the test, so text/x-c does not match the line of
            // text/x-c++src.
            if (!line->starts_with(type + "="))
                continue;
            std::vector<std::string> items = ListOf(line->substr(type.size() + 1));
            // Taking the entry out first keeps it from appearing twice, and a repeated run leaves
            // the same list. As a default, "a;quodex.desktop;b;" becomes "quodex.desktop;a;b;".
            std::erase(items, entry);
            if (first)
                items.insert(items.begin(), entry);
            else
                items.push_back(entry);
            *line = type + "=" + JoinList(items);
            return;
        }
        // After the section's last line that is not blank.
        auto at = end;
        // Blank lines that separate this section from the next stay below the new line. The walk
        // back stops at start + 1, so in an empty section the line goes right under the header.
        while (at != start + 1 && (at - 1)->empty())
            --at;
        lines.insert(at, type + "=" + entry + ";");
    };
    for (const std::string& type : defaults)
        update("Default Applications", type, true);
    for (const std::string& type : added)
        update("Added Associations", type, false);
    std::string updated;
    for (const std::string& line : lines)
        updated += line + "\n";
    return updated;
}

}  // namespace quodex
