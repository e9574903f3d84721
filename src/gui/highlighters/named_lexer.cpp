/*
 * Provides QScintilla lexers described by data instead of a subclass per language. Each factory at
 * the end passes a Scintilla lexer name, a style table and keyword sets to the constructor, and
 * the overrides answer QScintilla's questions from them. The style numbers and the order of the
 * keyword sets must agree with the Scintilla lexer named, because that lexer does the actual
 * colouring.
 */
#include "highlighters/named_lexer.h"

namespace quodex::gui {

namespace {

// These defaults are shared by the style tables below, so changing one recolours that kind of text
// in several languages. The arguments are red, green and blue.
const QColor kComment(0x00, 0x80, 0x00);
const QColor kNumber(0x00, 0x80, 0x80);
const QColor kKeyword(0x00, 0x00, 0x80);
const QColor kString(0x80, 0x00, 0x80);
const QColor kOperator(0x00, 0x00, 0x00);
const QColor kPreprocessor(0x80, 0x80, 0x00);
const QColor kOther(0x80, 0x00, 0x00);

// Keyword lists are lower case: the Basic and xBase lexers compare them folded.
constexpr const char* kBasicKeywords =
    "and as boolean byref byte byval call case class const currency date debug declare dim do "
    "double each else elseif empty end enum eqv erase error event exit explicit false for "
    "friend function get global gosub goto if imp implements in integer is let lib like long "
    "loop lset me mod new next not nothing null object on option optional or paramarray "
    "preserve private property public raiseevent redim rem resume return rset select set "
    "single static step stop string sub then to true type typeof until variant wend while with "
    "withevents xor";

// Lower case too, since Scintilla's asm lexer lowers a word before looking it up. Adjacent
// literals are joined as they stand, so each line but the last must end in a space: without it
// "dec" and "div" would become the single word "decdiv".
constexpr const char* kAsmInstructions =
    "aaa aad aam aas adc add and call cbw clc cld cli cmc cmp cmps cmpsb cmpsw cwd daa das dec "
    "div enter hlt idiv imul in inc int into iret ja jae jb jbe jc jcxz je jg jge jl jle jmp jna "
    "jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp jpe jpo js jz lahf lds lea "
    "leave les lods lodsb lodsw loop loope loopne mov movs movsb movsw movsx movzx mul neg nop "
    "not or out pop popa popf push pusha pushf rcl rcr rep repe repne ret retf rol ror sahf sal "
    "sar sbb scas scasb scasw shl shr stc std sti stos stosb stosw sub test xchg xlat xor";
constexpr const char* kAsmRegisters =
    "ah al ax bh bl bp bx ch cl cs cx dh di dl ds dx eax ebp ebx ecx edi edx es esi esp fs gs si "
    "sp ss rax rbx rcx rdx rsi rdi rbp rsp r8 r9 r10 r11 r12 r13 r14 r15";
constexpr const char* kAsmDirectives =
    "align assume byte code data db dd dq dt dw dword end endm endp ends equ extern global "
    "include macro model near offset org proc ptr public qword section segment stack struc "
    "word";

constexpr const char* kXbaseKeywords =
    "accept all and append average begin browse case clear close continue copy count create "
    "declare delete dimension do else endcase enddo endfor endif endproc endscan endtext endwith "
    "exit external for function go goto if index insert local locate loop modify not or "
    "otherwise parameters private procedure public quit read recall reindex release replace "
    "report restore return scan seek select set skip sort store sum text to total update use "
    "wait while with zap";

}  // namespace

// keywords() hands out the stored pointers themselves, so the keyword strings must outlive the
// lexer. String literals do.
NamedLexer::NamedLexer(const char* lexerName, const char* language, std::vector<StyleInfo> styles,
                       std::vector<const char*> keywordSets, bool caseSensitive, QObject* parent)
    : QsciLexer(parent),
      lexerName_(lexerName),
      language_(language),
      styles_(std::move(styles)),
      keywordSets_(std::move(keywordSets)),
      caseSensitive_(caseSensitive) {}

// The first entry with the number wins. The result points into styles_, so it holds only while
// that vector is unchanged; a number not in the table gives null, which callers must test.
const NamedLexer::StyleInfo* NamedLexer::Find(int style) const {
    for (const auto& info : styles_)
        if (info.style == style)
            return &info;
    return nullptr;
}

// An empty string tells QScintilla that the style is unused. HighlighterPack uses these texts to
// match styles to attributes, so renaming a description cuts it off from entries saved under the
// old name.
QString NamedLexer::description(int style) const {
    const StyleInfo* info = Find(style);
    return info ? QString::fromLatin1(info->description) : QString();
}

QColor NamedLexer::defaultColor(int style) const {
    const StyleInfo* info = Find(style);
    // Unlisted styles take the base class answer, which is the lexer's general default colour.
    return info ? info->color : QsciLexer::defaultColor(style);
}

QFont NamedLexer::defaultFont(int style) const {
    // Family and size come from the base class; the table decides only bold and italic. Both are
    // set outright, so a listed style without bold is not bold even when the default font is.
    QFont font = QsciLexer::defaultFont(style);
    if (const StyleInfo* info = Find(style)) {
        font.setBold(info->bold);
        font.setItalic(info->italic);
    }
    return font;
}

const char* NamedLexer::keywords(int set) const {
    // QScintilla counts keyword sets from 1, while the vector starts at 0: set 3 of the assembly
    // lexer is element 2, the registers. Null means there is no such set.
    if (set < 1 || set > static_cast<int>(keywordSets_.size()))
        return nullptr;
    return keywordSets_[static_cast<std::size_t>(set - 1)];
}

namespace {

// The styles the Basic lexers share ("vb" and "vbscript").
std::vector<NamedLexer::StyleInfo> BasicStyles() {
    // The numbers are the states of Scintilla's Basic lexers, which is why they have gaps, such as
    // 10 to 12 and 14. A style left out has an empty description and so gets no attribute of its
    // own in the colours file.
    return {{0, "Default", QColor(Qt::black)},
            {1, "Comment", kComment, false, true},
            {2, "Number", kNumber},
            {3, "Keyword", kKeyword, true},
            {4, "String", kString},
            {5, "Preprocessor", kPreprocessor},
            {6, "Operator", kOperator},
            {7, "Identifier", QColor(Qt::black)},
            {8, "Date", kNumber},
            {9, "Unclosed string", kString},
            {13, "Constant", kOther},
            {15, "Label", kOther}};
}

}  // namespace

// The parent deletes the lexer; with a null parent the caller must. The first argument selects the
// Scintilla lexer and is not free text, unlike the language name after it.
NamedLexer* MakeVisualBasicLexer(QObject* parent) {
    return new NamedLexer("vb", "Visual Basic", BasicStyles(), {kBasicKeywords}, false, parent);
}

// Differs from the Visual Basic lexer only in the two names; styles and keywords are shared, so an
// edit to either table affects both.
NamedLexer* MakeVBScriptLexer(QObject* parent) {
    return new NamedLexer("vbscript", "MS VBScript", BasicStyles(), {kBasicKeywords}, false,
                          parent);
}

NamedLexer* MakeAssemblyLexer(QObject* parent) {
    // The position of a keyword list decides its style. Scintilla's asm lexer expects CPU
    // instructions, math instructions, registers and directives in that order, so removing the
    // second entry would make registers show as math instructions and directives as registers.
    return new NamedLexer("asm", "x86 Assembly",
                          {{0, "Default", QColor(Qt::black)},
                           {1, "Comment", kComment, false, true},
                           {2, "Number", kNumber},
                           {3, "String", kString},
                           {4, "Operator", kOperator},
                           {5, "Identifier", QColor(Qt::black)},
                           {6, "CPU instruction", kKeyword, true},
                           {7, "Math instruction", kKeyword},
                           {8, "Register", kOther},
                           {9, "Directive", kPreprocessor, true},
                           {10, "Directive operand", kPreprocessor},
                           {11, "Comment block", kComment, false, true},
                           {12, "Character", kString},
                           {13, "Unclosed string", kString}},
                          {kAsmInstructions, "", kAsmRegisters, kAsmDirectives}, false, parent);
}

NamedLexer* MakeFoxproLexer(QObject* parent) {
    // One keyword set is given, and its words take style 7, "Keyword". Asking for set 2, which
    // would feed style 8, "Function", gets null from keywords(). The numbers follow Scintilla's
    // flagship lexer, with 4 to 6, 9 and 10 left out.
    return new NamedLexer("flagship", "Foxpro",
                          {{0, "Default", QColor(Qt::black)},
                           {1, "Comment", kComment, false, true},
                           {2, "Line comment", kComment, false, true},
                           {3, "Doc comment", kComment, false, true},
                           {7, "Keyword", kKeyword, true},
                           {8, "Function", kKeyword},
                           {11, "Number", kNumber},
                           {12, "String", kString},
                           {13, "Preprocessor", kPreprocessor},
                           {14, "Operator", kOperator},
                           {15, "Identifier", QColor(Qt::black)},
                           {16, "Date", kNumber},
                           {17, "Unclosed string", kString},
                           {18, "Constant", kOther}},
                          {kXbaseKeywords}, false, parent);
}

}  // namespace quodex::gui
