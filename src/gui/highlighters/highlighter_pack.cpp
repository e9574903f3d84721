/*
 * Builds QScintilla lexers for built-in highlighters on first request and for user highlighters
 * from their definition files, and moves colours between lexers and colours files. A built-in
 * lexer is created, given the editor font and then its colours, and kept in a table indexed like
 * BuiltInHighlighters(). Styles are matched to attributes by description text, so a lexer's
 * descriptions act as keys.
 */
#include "highlighters/highlighter_pack.h"

#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerfortran77.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <map>

#include "app/program_folder.h"
#include "highlighters/builtin_highlighters.h"
#include "highlighters/hgl_file.h"
#include "highlighters/hgl_lexer.h"
#include "highlighters/named_lexer.h"

namespace quodex::gui {

namespace {

// Style numbers past the predefined ones that lexers may use.
constexpr int kLastStyle = 127;

// The AWK highlighter's definition ships with the program, in the program folder or beside
// the executable when the program folder is the user's.
Result<UserHighlighterDefinition> LoadAwkDefinition(const std::string& programFolder) {
    auto own = LoadHgl(SyntaxFolder(programFolder) + "AWK.hgl");
    // A copy in the program folder wins. The one beside the executable is tried after any failed
    // load, and its failure is then the one returned.
    if (own)
        return own;
    return LoadHgl(SyntaxFolder(ExecutableFolder()) + "AWK.hgl");
}

// ApplyColors unpacks the same four flags, so a flag added here has to be added there too.
int StyleBits(const QFont& font) {
    return (font.bold() ? kStyleBold : 0) | (font.italic() ? kStyleItalic : 0) |
           (font.underline() ? kStyleUnderline : 0) | (font.strikeOut() ? kStyleStrikeout : 0);
}

}  // namespace

// Alpha is dropped. Red 0x80, green 0x00, blue 0x20 gives 0x80 | 0 | 0x200000 = 0x200080.
std::int32_t ColorValueOf(const QColor& color) {
    return static_cast<std::int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// Bits above the low 24 are masked away, so kNoColor must be tested before calling this, as
// ApplyColors does; here it would turn into an ordinary colour.
QColor ColorOfValue(std::int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

HighlighterPack::HighlighterPack(std::string programFolder, QObject* parent)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      font_(QApplication::font()),
      color_(QApplication::palette().color(QPalette::WindowText)) {}

HighlighterPack::~HighlighterPack() = default;

QsciLexer* HighlighterPack::BuiltIn(int index) {
    if (index < 0 || index >= static_cast<int>(lexers_.size()))
        return nullptr;
    if (!lexers_[index]) {
        // The slot is filled before LoadColors runs, because LoadColors takes the lexer from the
        // table and returns at once on a null slot.
        lexers_[index] = Make(index);
        ApplyFont(*lexers_[index]);
        LoadColors(index);
    }
    return lexers_[index];
}

// The index must already be in range. Each lexer gets this object as its Qt parent, which deletes
// it, so the table holds plain pointers. A component that matches no test ends up as AWK.
QsciLexer* HighlighterPack::Make(int index) {
    const std::string_view component = BuiltInHighlighters()[index].component;
    if (component == "JScript" || component == "SynJScriptCustom")
        return new QsciLexerJavaScript(this);
    if (component == "VBScript")
        return MakeVBScriptLexer(this);
    if (component == "HTML" || component == "PHP")
        return new QsciLexerHTML(this);
    if (component == "CPlusPlus")
        return new QsciLexerCPP(this);
    if (component == "Java")
        return new QsciLexerJava(this);
    if (component == "Pascal")
        return new QsciLexerPascal(this);
    if (component == "VBBasic")
        return MakeVisualBasicLexer(this);
    if (component == "CStylesheets")
        return new QsciLexerCSS(this);
    if (component == "XML")
        return new QsciLexerXML(this);
    if (component == "Perl")
        return new QsciLexerPerl(this);
    if (component == "Fortran")
        return new QsciLexerFortran77(this);
    if (component == "Foxpro")
        return MakeFoxproLexer(this);
    if (component == "SQL")
        return new QsciLexerSQL(this);
    if (component == "INI")
        return new QsciLexerProperties(this);
    if (component == "Assembly")
        return MakeAssemblyLexer(this);
    if (component == "Batch")
        return new QsciLexerBatch(this);
    // AWK: no Scintilla lexer; the shipped definition colours it, or nothing when it is gone.
    auto awk = LoadAwkDefinition(programFolder_);
    // The definition stays default-constructed when both loads fail, so a lexer is returned either
    // way. The name is set last and replaces whatever the loaded file gave.
    UserHighlighterDefinition definition;
    if (awk)
        definition = std::move(awk.value());
    definition.name = "AWK";
    return new HglLexer(std::move(definition), this);
}

// The caller owns this lexer: it has no parent and is not in the table. SetTextFont therefore does
// not reach it, and a later font change needs its own ApplyFont call.
Result<std::unique_ptr<HglLexer>> HighlighterPack::LoadUser(const std::string& path) {
    auto definition = LoadHgl(path);
    if (!definition)
        return definition.failure();
    auto lexer = std::make_unique<HglLexer>(std::move(definition.value()));
    ApplyFont(*lexer);
    return lexer;
}

void HighlighterPack::SetTextFont(const QFont& font, const QColor& color) {
    // Both members are stored first because ApplyFont reads them. Empty slots are skipped below;
    // their lexers pick up the new values when BuiltIn makes them.
    font_ = font;
    color_ = color;
    for (QsciLexer* lexer : lexers_)
        if (lexer)
            ApplyFont(*lexer);
}

void HighlighterPack::ApplyFont(QsciLexer& lexer) const {
    lexer.setDefaultFont(font_);
    lexer.setDefaultColor(color_);
    for (int style = 0; style <= kLastStyle; ++style) {
        // QScintilla lexers return an empty description for style numbers they do not use.
        if (lexer.description(style).isEmpty())
            continue;
        // Read before setFont overwrites it. A bold 10 point style under a 12 point editor font
        // becomes bold 12 point.
        const QFont was = lexer.font(style);
        QFont font = font_;
        font.setBold(was.bold());
        font.setItalic(was.italic());
        font.setUnderline(was.underline());
        font.setStrikeOut(was.strikeOut());
        lexer.setFont(font, style);
    }
}

std::vector<AttributeColors> HighlighterPack::ColorsOf(const QsciLexer& lexer) {
    // The map both removes duplicates and sorts. If styles 5 and 69 share a description, only the
    // values of style 5 are kept.
    std::map<QString, AttributeColors> byName;
    for (int style = 0; style <= kLastStyle; ++style) {
        const QString name = lexer.description(style);
        if (name.isEmpty() || byName.count(name) != 0)
            continue;
        AttributeColors colors;
        colors.name = name.toStdString();
        colors.foreground = ColorValueOf(lexer.color(style));
        colors.background = ColorValueOf(lexer.paper(style));
        colors.style = StyleBits(lexer.font(style));
        byName.emplace(name, std::move(colors));
    }
    std::vector<AttributeColors> attributes;
    for (auto& [name, colors] : byName)
        attributes.push_back(std::move(colors));
    return attributes;
}

void HighlighterPack::ApplyColors(QsciLexer& lexer,
                                  const std::vector<AttributeColors>& attributes) const {
    // Walking the styles rather than the attributes lets one attribute reach every style sharing
    // its name. Attributes matching no description are ignored, and styles without an attribute
    // stay as they are.
    for (int style = 0; style <= kLastStyle; ++style) {
        const QString name = lexer.description(style);
        if (name.isEmpty())
            continue;
        const std::string key = name.toStdString();
        auto it = std::find_if(attributes.begin(), attributes.end(),
                               [&](const AttributeColors& a) { return a.name == key; });
        if (it == attributes.end())
            continue;
        // kNoColor stands for the editor's text colour here and for the style's default paper
        // below.
        lexer.setColor(it->foreground == kNoColor ? color_ : ColorOfValue(it->foreground), style);
        lexer.setPaper(
            it->background == kNoColor ? lexer.defaultPaper(style) : ColorOfValue(it->background),
            style);
        QFont font = font_;
        // Each flag is set both ways, so a style value of 0 also clears bold that the lexer had by
        // default.
        font.setBold(it->style & kStyleBold);
        font.setItalic(it->style & kStyleItalic);
        font.setUnderline(it->style & kStyleUnderline);
        font.setStrikeOut(it->style & kStyleStrikeout);
        lexer.setFont(font, style);
    }
}

Status HighlighterPack::SaveColors(int index) {
    // Going through BuiltIn makes a lexer not used so far and loads its colours file first, so
    // saving does not overwrite that file with bare defaults. An index out of range counts as
    // success and writes nothing.
    QsciLexer* lexer = BuiltIn(index);
    if (!lexer)
        return Succeeded();
    return SaveSyntaxColors(
        SyntaxColorsPath(programFolder_, BuiltInHighlighters()[index].component), ColorsOf(*lexer));
}

// The index is not range-checked, and a lexer not made yet is left unmade, since BuiltIn loads the
// colours when it makes one.
void HighlighterPack::LoadColors(int index) {
    QsciLexer* lexer = lexers_[index];
    if (!lexer)
        return;
    auto colors = LoadSyntaxColors(
        SyntaxColorsPath(programFolder_, BuiltInHighlighters()[index].component), ColorsOf(*lexer));
    ApplyColors(*lexer, colors);
}

}  // namespace quodex::gui
