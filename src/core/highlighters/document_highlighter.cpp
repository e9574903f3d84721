/*
 * Settles a document's highlighter in stages, the first stage that applies giving the answer. What
 * is found is kept in the state, so later calls return it at once; finding nothing leaves active
 * empty and the next call tries again.
 */
#include "highlighters/document_highlighter.h"

namespace quodex {

std::optional<HighlighterChoice> ResolveDocumentHighlighter(const HighlighterCatalog& catalog,
                                                            DocumentHighlighterState& state,
                                                            bool isNewFile,
                                                            const std::string& fileName,
                                                            const std::string& hint) {
    if (state.active)
        return state.active;

    // When this name is not in the catalog the answer is nothing, with no search by extension
    // after it.
    if ((state.chosen || isNewFile) && !state.name.empty()) {
        state.active = catalog.FindByName(state.name);
        return state.active;
    }
    if (!state.sourceName.empty()) {
        std::string stored = catalog.StoredChoiceFor(state.sourceName);
        state.active =
            stored.empty() ? catalog.FindForFile(state.sourceName) : catalog.FindByName(stored);
        if (state.active)
            state.name = stored;
        return state.active;
    }
    if (isNewFile && hint.empty())
        return std::nullopt;

    const std::string& name = hint.empty() ? fileName : hint;
    std::string stored = catalog.StoredChoiceFor(name);
    // fixed stops only this last stage; the earlier ones have already had their turn.
    if (state.fixed)
        return std::nullopt;
    if (!stored.empty())
        state.active = catalog.FindByName(stored);
    // active was empty on entry, so it is still empty here unless the stored choice was found.
    if (!state.active)
        state.active = catalog.FindForFile(name);
    if (state.active) {
        state.sourceName = name;
        state.name = stored;
    }
    return state.active;
}

}  // namespace quodex
