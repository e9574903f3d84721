#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "highlighters/syntax_colors.h"

class QsciLexer;

namespace quodex::gui {

class HglLexer;

// A colour as the colours files store it (red in the low byte), and back.
std::int32_t ColorValueOf(const QColor& color);
QColor ColorOfValue(std::int32_t value);

// The built-in highlighters as QScintilla lexers, one instance each, made when first used,
// with their colours files applied; and user highlighters' lexers made from ".hgl" files. Every
// lexer draws in the editor's font, keeping each style's bold, italic and so on.
class HighlighterPack : public QObject {
    Q_OBJECT
  public:
    explicit HighlighterPack(std::string programFolder, QObject* parent = nullptr);
    ~HighlighterPack() override;

    // The lexer of built-in highlighter index (in BuiltInHighlighters() order).
    QsciLexer* BuiltIn(int index);
    // A user highlighter's own lexer; the failure names the file and what is wrong with it.
    Result<std::unique_ptr<HglLexer>> LoadUser(const std::string& path);

    // The editor's font and text colour, for the lexers made and to come.
    void SetTextFont(const QFont& font, const QColor& color);
    void ApplyFont(QsciLexer& lexer) const;

    // The attributes of a lexer (one per distinct style description, alphabetical) with
    // their colours and styles.
    static std::vector<AttributeColors> ColorsOf(const QsciLexer& lexer);
    // Sets the colours and styles of every style of the lexer named by an attribute.
    void ApplyColors(QsciLexer& lexer, const std::vector<AttributeColors>& attributes) const;
    // The colours file of built-in index: written from the lexer, or read back into it.
    Status SaveColors(int index);
    void LoadColors(int index);

    const std::string& ProgramFolder() const { return programFolder_; }

  private:
    QsciLexer* Make(int index);

    std::string programFolder_;
    QFont font_;
    QColor color_;
    std::array<QsciLexer*, 19> lexers_{};
};

}  // namespace quodex::gui
