/*
 * Supplies the fixed data behind the options: the starting file filters of the built-in
 * highlighters, and a table tying each persisted control's stored name to the OptionControls
 * member that holds it. Because the table keeps pointers to members rather than values, the same
 * rows serve for loading, saving and lookup on whichever OptionControls object the caller has.
 * Number boxes stay text until they are used, when NumberOr turns the text into an integer or a
 * fallback.
 */
#include "options/option_controls.h"

#include <array>

#include "options/ini_file.h"

namespace quodex {

// Builds a fresh list for each new OptionControls, so one object's edits never reach another. The
// order is the search order and matters where patterns overlap: *.inc stands under both Pascal and
// PHP. The name also forms the stored key, as in "HTML_DefaultFilter".
std::vector<HighlighterFilter> OptionControls::BuiltInHighlighterFilters() {
    return {
        {"JScript", "Javascript Files (*.js)|*.js"},
        {"VBScript", "VBScript Files (*.vbs)|*.vbs"},
        {"HTML", "HTML Document (*.htm,*.html)|*.htm;*.html"},
        {"CPlusPlus", "C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp"},
        {"Java", "Java Files (*.java)|*.java"},
        {"Pascal", "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc"},
        {"VBBasic", "Visual Basic Files (*.bas)|*.bas"},
        {"CStylesheets", "Cascading Stylesheets (*.css)|*.css"},
        {"PHP", "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc"},
        {"XML", "XML Document (*.xml,*.xsd,*.xsl,*.xslt)|*.xml;*.xsd;*.xsl;*.xslt"},
        {"Perl", "Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi"},
        {"Fortran", "Fortran Files (*.for)|*.for"},
        {"Foxpro", "Foxpro Files (*.prg)|*.prg"},
        {"SQL", "SQL Files (*.sql)|*.sql"},
        {"INI", "INI Files (*.ini)|*.ini"},
        {"Assembly", "x86 Assembly Files (*.asm)|*.asm"},
        {"Batch", "MS-DOS Batch Files (*.bat;*.cmd)|*.bat;*.cmd"},
        {"AWK", "AWK Script (*.awk)|*.awk"},
        {"SynJScriptCustom", "Javascript Files (*.js)|*.js"},
    };
}

// The fallback replaces text that fails to parse, not a number that is merely unsuitable; range
// checks are left to the caller.
std::int64_t NumberOr(std::string_view text, std::int64_t fallback) {
    return ParseIniInteger(text).value_or(fallback);
}

namespace {

using C = OptionControls;
using P = OptionsPage;

// The name doubles as the key in the file, so renaming a row loses touch with values already
// stored. A fallback may differ from the design value: edtTabWidth starts as "2" but has 8 for
// text that is no number.
const std::array kPersistedControls = {
    PersistedControl{"edtSmallFileLim", P::Editor, &C::edtSmallFileLim, 2000000},
    PersistedControl{"cbDefSmall", P::Editor, &C::cbDefSmall},
    PersistedControl{"cbEditSmall", P::Editor, &C::cbEditSmall},
    PersistedControl{"cbUnicode", P::Editor, &C::cbUnicode},
    PersistedControl{"cbCRtoCRLF", P::Editor, &C::cbCRtoCRLF},
    PersistedControl{"LineEnds", P::Editor, &C::LineEnds},
    PersistedControl{"edtDefLines", P::Editor, &C::edtDefLines, 1000},
    PersistedControl{"edtBackBufs", P::Editor, &C::edtBackBufs, 5},
    PersistedControl{"edtUndoMax", P::Editor, &C::edtUndoMax, 5000},
    PersistedControl{"edtTabWidth", P::Editor, &C::edtTabWidth, 8},
    PersistedControl{"cbMax", P::Editor, &C::cbMax},
    PersistedControl{"cbsmarttabs", P::Editor, &C::cbsmarttabs},
    PersistedControl{"cbusetabs", P::Editor, &C::cbusetabs},
    PersistedControl{"edtrightedge", P::Editor, &C::edtrightedge, 80},
    PersistedControl{"cbtabspaces", P::Editor, &C::cbtabspaces},
    PersistedControl{"cbtrimspaces", P::Editor, &C::cbtrimspaces},
    PersistedControl{"cbscrolleol", P::Editor, &C::cbscrolleol},
    PersistedControl{"fdEditor", P::Editor, &C::fdEditor},
    PersistedControl{"cbUseGutter", P::Gutter, &C::cbUseGutter},
    PersistedControl{"cbGLineNums", P::Gutter, &C::cbGLineNums},
    PersistedControl{"cbGLeadZero", P::Gutter, &C::cbGLeadZero},
    PersistedControl{"cbGZeroStart", P::Gutter, &C::cbGZeroStart},
    PersistedControl{"cbGUseFont", P::Gutter, &C::cbGUseFont},
    PersistedControl{"edtGDigCount", P::Gutter, &C::edtGDigCount, 8},
    PersistedControl{"edtGLeftOff", P::Gutter, &C::edtGLeftOff, 16},
    PersistedControl{"edtGRightOff", P::Gutter, &C::edtGRightOff, 2},
    PersistedControl{"fdGutter", P::Gutter, &C::fdGutter},
    PersistedControl{"lveHelp", P::Help, &C::lveHelp},
    PersistedControl{"edtRepositdir", P::Misc, &C::edtRepositdir},
    PersistedControl{"cbTagReplaceCode", P::Misc, &C::cbTagReplaceCode},
    PersistedControl{"edtAutoScanIgnore", P::Misc, &C::edtAutoScanIgnore},
    PersistedControl{"edtwordwrapext", P::Misc, &C::edtwordwrapext},
    PersistedControl{"edtscrtimeout", P::Misc, &C::edtscrtimeout},
};

}  // namespace

// The span views an array that lives as long as the program, so callers may keep it.
std::span<const PersistedControl> PersistedControls() {
    return kPersistedControls;
}

// The result points into the shared table, so the caller must not free it. Case counts: "cbmax"
// does not find "cbMax".
const PersistedControl* FindPersistedControl(std::string_view name) {
    for (const auto& control : kPersistedControls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

}  // namespace quodex
