#pragma once

#include <Qsci/qscilexer.h>

#include <QColor>
#include <vector>

namespace quodex::gui {

// A lexer Scintilla has but QScintilla gives no class for (Visual Basic, VBScript, assembly,
// FoxPro's xBase), named by its Scintilla name, with the descriptions and colours of its styles.
class NamedLexer : public QsciLexer {
    Q_OBJECT
  public:
    struct StyleInfo {
        int style;
        const char* description;
        QColor color;
        bool bold = false;
        bool italic = false;
    };

    // keywordSets[i] is keyword set i + 1.
    NamedLexer(const char* lexerName, const char* language, std::vector<StyleInfo> styles,
               std::vector<const char*> keywordSets, bool caseSensitive, QObject* parent);

    const char* language() const override { return language_; }
    const char* lexer() const override { return lexerName_; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    const char* keywords(int set) const override;
    bool caseSensitive() const override { return caseSensitive_; }

  private:
    const StyleInfo* Find(int style) const;

    const char* lexerName_;
    const char* language_;
    std::vector<StyleInfo> styles_;
    std::vector<const char*> keywordSets_;
    bool caseSensitive_;
};

// The four, by their Scintilla names.
NamedLexer* MakeVisualBasicLexer(QObject* parent);
NamedLexer* MakeVBScriptLexer(QObject* parent);
NamedLexer* MakeAssemblyLexer(QObject* parent);
NamedLexer* MakeFoxproLexer(QObject* parent);

}  // namespace quodex::gui
