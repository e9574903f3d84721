#pragma once

#include <optional>
#include <string>

#include "highlighters/highlighter_catalog.h"

namespace quodex {

// A document's highlighter and how it came to have it; lives and dies with the document.
struct DocumentHighlighterState {
    // The active highlighter.
    std::optional<HighlighterChoice> active;
    // The user picked it with Select Highlighter.
    bool chosen = false;
    // The list name of the chosen or mapped highlighter.
    std::string name;
    // The file name whose extension found the highlighter.
    std::string sourceName;
    // No more searching by extension for this document.
    bool fixed = false;
    // Highlighting shown.
    bool on = false;
};

// Decides the active highlighter of a document being shown: the one it has, else the user's
// choice, a stored choice for its extension, or a search by extension, in that order of
// cases. hint stands for the file name when given (a template's name). Updates the state and
// answers the active highlighter, or nothing.
std::optional<HighlighterChoice> ResolveDocumentHighlighter(const HighlighterCatalog& catalog,
                                                            DocumentHighlighterState& state,
                                                            bool isNewFile,
                                                            const std::string& fileName,
                                                            const std::string& hint);

}  // namespace quodex
