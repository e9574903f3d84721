#include "datatools/grid_links.h"

#include <algorithm>

#include "editor/text_editor.h"

namespace quodex::gui {
namespace {

using Sci = QsciScintillaBase;

long LineStart(TextEditor& e, std::int64_t line) {
    return e.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

long LineEnd(TextEditor& e, std::int64_t line) {
    return e.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

bool HasLine(TextEditor& e, std::int64_t line) {
    return line >= 0 && line < e.SendScintilla(Sci::SCI_GETLINECOUNT);
}

std::string_view Range(TextEditor& e, long from, long to) {
    if (to <= from)
        return {};
    const auto* text = reinterpret_cast<const char*>(
        e.SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return std::string_view(text, static_cast<std::size_t>(to - from));
}

}  // namespace

GridLinks EditorGridLinks(TextEditor& editor) {
    TextEditor* e = &editor;
    GridLinks links;
    links.editorText = [e] { return std::string(e->Bytes()); };
    links.putCaret = [e](std::int64_t column, std::int64_t line) {
        const long lines = e->SendScintilla(Sci::SCI_GETLINECOUNT);
        line = std::clamp<std::int64_t>(line, 0, lines - 1);
        const long position =
            std::min(LineStart(*e, line) + static_cast<long>(column), LineEnd(*e, line));
        e->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(position));
        e->setFocus();
    };
    // A target replace touches only the field, and the editor announces it as a user edit, so
    // the document becomes modified; as one undo action it is one undo step.
    links.replaceRange = [e](std::int64_t line, std::size_t start, std::size_t length,
                             std::string_view text) {
        if (!HasLine(*e, line) || e->isReadOnly())
            return false;
        const long from = LineStart(*e, line) + static_cast<long>(start);
        e->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from),
                         from + static_cast<long>(length));
        e->SendScintilla(Sci::SCI_BEGINUNDOACTION);
        e->SendScintilla(Sci::SCI_REPLACETARGET, text.size(), text.data());
        e->SendScintilla(Sci::SCI_ENDUNDOACTION);
        return true;
    };
    links.readField = [e](std::int64_t line, std::size_t start, char delimiter) {
        if (!HasLine(*e, line))
            return FieldSpan{start, 0, 0};
        const long from = LineStart(*e, line);
        return FindFieldSpan(Range(*e, from, LineEnd(*e, line)), start, delimiter);
    };
    links.insertText = [e](const QString& text) {
        const QByteArray bytes = e->SingleByte() ? text.toLatin1() : text.toUtf8();
        e->SendScintilla(Sci::SCI_TARGETFROMSELECTION);
        e->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                         bytes.constData());
        e->SendScintilla(Sci::SCI_GOTOPOS,
                         static_cast<unsigned long>(e->SendScintilla(Sci::SCI_GETTARGETEND)));
        e->setFocus();
        e->SendScintilla(Sci::SCI_SCROLLCARET);
    };
    links.singleByte = [e] { return e->SingleByte(); };
    return links;
}

}  // namespace quodex::gui
