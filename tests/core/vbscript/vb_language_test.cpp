/*
 * Checks the script language and the engine's interface by running small scripts and comparing
 * what comes out. Two tables drive most of it: scripts whose Test function must answer a given
 * text, and broken scripts that must fail with a given number, message and place. Single tests
 * after them cover nesting limits, run-time errors, procedure calls, interruption and runaway
 * recursion. A run has two steps, AddCode to load the text and execute its top-level statements,
 * then Run to call a procedure by name; after either returns false, Error holds the details.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_engine.h"
#include "vbscript/vb_lexer.h"

namespace quodex::vb {
namespace {

// A published object as the program's are: a property, an indexed property (its put takes
// the value last), methods, an object-valued member and a failing one.
class FakeHost : public VbObject {
  public:
    // The ids start at 0, which leaves -1 free for a name not found and for the object used as a
    // value.
    enum { kTitle, kSession, kResultLog, kCount, kFail, kSelf };

    std::string ClassName() const override { return "Host"; }
    int FindMember(std::string_view name) const override {
        static const std::map<std::string, int> kMembers = {
            {"title", kTitle}, {"session", kSession}, {"resultlog", kResultLog},
            {"count", kCount}, {"fail", kFail},       {"self", kSelf},
        };
        // The name is lowered before the lookup, so scripts may write it in any case, but the keys
        // in the map must be lower case.
        const auto it = kMembers.find(LowerName(name));
        return it == kMembers.end() ? -1 : it->second;
    }
    Value Invoke(int id, InvokeKind kind, std::span<Value> args) override {
        switch (id) {
            // Reached when a script uses the object where a value is wanted: x = Host without Set
            // stores the title "T", as the ObjectsAndSet case expects.
            case -1:
            case kTitle:
                if (kind == InvokeKind::Put)
                    title = ToString(args.back());
                return Value(title);
            case kSession:
                if (args.empty())
                    Throw(450);
                // Two arguments mean a store even in a plain call. Session("A") = 5 arrives as "A"
                // and 5, and the value lands under the key "a", where Session("a") finds it.
                if (kind == InvokeKind::Put || args.size() == 2) {
                    session[LowerName(ToString(args[0]))] = args.back();
                    return Value();
                }
                // Reading a key that was never set adds it with a default Value, which is Empty,
                // rather than failing.
                return session[LowerName(ToString(args[0]))];
            case kResultLog:
                // A call without an argument logs an empty line, so log.size() counts calls, which
                // is what Count answers.
                log.push_back(args.empty() ? std::string() : ToString(args[0]));
                return Value();
            case kCount:
                return Value(static_cast<std::int32_t>(log.size()));
            case kFail:
                // The script sees these three fields as Err.Number, Err.Description and
                // Err.Source; HostErrors checks that they pass through unchanged.
                throw VbError{440, "host failed", "Host"};
            case kSelf:
                // Gives the script a shared reference to this same object, so Host.Self.Self.Title
                // reads the one title.
                return Value(self.lock());
            default:
                Throw(438);
        }
    }
    const void* ClassKey() const override {
        static const char key = 0;
        return &key;
    }

    std::string title = "T";
    std::map<std::string, Value> session;
    std::vector<std::string> log;
    // Weak, because an object owning a shared_ptr to itself would never be freed.
    std::weak_ptr<VbObject> self;
};

std::shared_ptr<FakeHost> Publish(VbEngine& engine) {
    auto host = std::make_shared<FakeHost>();
    // Has to follow make_shared, since the weak pointer needs the finished shared owner.
    host->self = host;
    // With true, scripts reach the members without the object's name, as the cases do with Title
    // and Session. A script's own names come first: in OwnNamesWin a local Title hides the host's.
    engine.AddObject("Host", host, true);
    return host;
}

// Text for failed assertions, so a script that should have worked shows its error and the line at
// fault.
std::string Describe(const VbScriptError& e) {
    return std::to_string(e.number) + " " + e.description + " at line " + std::to_string(e.line) +
           ": " + e.lineText;
}

// One value is compared per case, so a script joins its partial results into a single text and a
// mismatch shows which part differs.
struct LanguageCase {
    const char* name;
    const char* code;  // its Function Test() answers expected
    const char* expected;
};

// Some answers need working out. In Precedence, 2 + 3 * 4 ^ 2 is 2 + 48 = 50, and -2 ^ 2 is -4
// because the power binds tighter than the sign. In ByRefAndByVal, Inc a and Call Inc(a) change a
// from 1 to 3, while Inc(a) passes a parenthesised copy. In ForLoops, the last loop ends with c at
// 4 because its limit was fixed at 3 on entry. In LongConcatenation, 1000 pairs make 2000
// characters, doubled to 4000, and position 19 starts the tenth pair, "x0".
const LanguageCase kCases[] = {
    {"Precedence", R"(
Function Test()
    Test = (2 + 3 * 4 ^ 2) & " " & -2 ^ 2 & " " & (Not 1 = 2) & " " & 1 + 2 & 3 & " " & _
        (10 \ 3 Mod 2) & " " & (2 ^ -1) & " " & (1 Or 2 And 0) & " " & (3 > 2 = True)
End Function)",
     "50 -4 True 33 1 0.5 1 True"},
    {"ConcatenationAndPlus", R"(
Function Test()
    Test = ("1" + 2) & "|" & ("1" + "2") & "|" & (1 & 2) & "|" & ("a" & Empty & 1.5)
End Function)",
     "3|12|12|a1.5"},
    {"NumberTypes", R"(
Function Test()
    Test = TypeName(32767) & " " & TypeName(32768) & " " & TypeName(32767 + 1) & " " & _
        TypeName(2147483647 + 1) & " " & TypeName(1.5) & " " & TypeName(&HFFFF) & " " & _
        &HFFFF & " " & TypeName(10 / 2) & " " & (&H10 + &O10 + &HFF&) & " " & TypeName(&HFF&)
End Function)",
     "Integer Long Long Double Double Integer -1 Double 279 Long"},
    {"NullPropagation", R"(
Function Test()
    Dim s
    If Null Then s = "null is true" Else s = "null is false"
    Test = IsNull(Null + 1) & " " & ("a" & Null & "b") & " " & IsNull(Null & Null) & " " & s
End Function)",
     "True ab True null is false"},
    {"ByRefAndByVal", R"(
Sub Inc(x) : x = x + 1 : End Sub
Sub IncVal(ByVal x)
    x = x + 1
End Sub
Function Test()
    Dim a, b(2)
    a = 1
    Inc a
    Inc(a)
    Call Inc(a)
    IncVal a
    Inc (a + 0)
    b(1) = 5
    Inc b(1)
    Test = a & " " & b(1)
End Function)",
     "3 6"},
    {"SelectCase", R"(
Function Kind(v)
    Select Case v
        Case 1, 2: Kind = "small"
        Case 3 To 5
            Kind = "mid"
        Case "x": Kind = "text"
        Case Is >= 10: Kind = "big"
        Case Else
            Kind = "other"
    End Select
End Function
Function Test()
    Test = Kind(2) & " " & Kind(4) & " " & Kind(12) & " " & Kind("x") & " " & Kind(7)
End Function)",
     "small mid big text other"},
    {"ForLoops", R"(
Function Test()
    Dim s, i, j, n, c
    For i = 10 To 1 Step -3 : s = s & i & "," : Next
    For i = 1 To 10
        If i = 4 Then Exit For
    Next
    For j = 1 To 0
        s = s & "never"
    Next
    n = 3
    For c = 1 To n
        n = 10
    Next
    Test = s & " " & i & " " & j & " " & c
End Function)",
     "10,7,4,1, 4 1 4"},
    {"DoAndWhileLoops", R"(
Function Test()
    Dim i, j, k, n
    Do : i = i + 1 : Loop Until i >= 5
    Do While j < 3 : j = j + 1 : Loop
    While k < 4 : k = k + 1 : Wend
    Do
        n = n + 1
        If n = 7 Then Exit Do
    Loop
    Do Until True
        n = 100
    Loop
    Test = i & j & k & n
End Function)",
     "5347"},
    {"ForEach", R"(
Function Test()
    Dim d, k, s, x
    For Each x In Array(1, 2, 3) : s = s & x : Next
    Set d = CreateObject("Scripting.Dictionary")
    d.Add "a", 1
    d.Add "b", 2
    d("c") = 3
    For Each k In d
        s = s & k & d(k)
    Next
    Test = s & " " & d.Count
End Function)",
     "123a1b2c3 3"},
    {"With", R"(
Function Test()
    Dim d, s
    Set d = CreateObject("Scripting.Dictionary")
    With d
        .Add "x", 10
        .Item("y") = 20
        s = .Count & " " & .Item("x") + .Item("y")
    End With
    Test = s
End Function)",
     "2 30"},
    {"Arrays", R"(
Function Test()
    Dim a(2), b(), m(1, 2), c, n
    a(0) = "x"
    ReDim b(1)
    b(0) = 1 : b(1) = 2
    ReDim Preserve b(3)
    b(3) = 4
    m(1, 2) = 7
    c = a
    c(0) = "changed"
    n = Array(Array(1, 2), 3)
    n(0)(1) = 9
    Test = UBound(a) & UBound(b) & b(0) & b(1) & IsEmpty(b(2)) & b(3) & m(1, 2) & _
        UBound(m, 2) & a(0) & c(0) & n(0)(1)
End Function)",
     "2312True472xchanged9"},
    {"Erase", R"(
Function Test()
    Dim a(2), b, r
    a(1) = 5
    Erase a
    r = IsEmpty(a(1)) & UBound(a)
    ReDim b(3)
    Erase b
    On Error Resume Next
    r = r & UBound(b)
    Test = r & Err.Number
End Function)",
     "True29"},
    {"Const", R"(
Const Pi = 3.5, Name = "n"
Function Test()
    Const Two = 2
    On Error Resume Next
    Pi = 1
    Test = Pi * Two & Name & " " & Err.Number
End Function)",
     "7n 501"},
    {"RecursionAndReturnByName", R"(
Function Fact(n)
    If n <= 1 Then
        Fact = 1
    Else
        Fact = n * Fact(n - 1)
    End If
End Function
Function Nothing1()
End Function
Function Early()
    Early = 1
    Exit Function
    Early = 2
End Function
Function Test()
    Fact 3
    Test = Fact(10) & " " & TypeName(Nothing1()) & " " & Early()
End Function)",
     "3628800 Empty 1"},
    {"OptionExplicit", R"(
Option Explicit
Function Test()
    Dim a
    On Error Resume Next
    a = 1
    b = 1
    Test = Err.Number & " " & Err.Description
End Function)",
     "500 Variable is undefined"},
    {"ErrorNumbers", R"(
Sub NeedsTwo(a, b)
End Sub
Function Test()
    Dim s, a(1), x, d
    On Error Resume Next
    x = "a" * 2 : s = s & Err.Number & " " : Err.Clear
    x = 1 / 0 : s = s & Err.Number & " " : Err.Clear
    x = a(5) : s = s & Err.Number & " " : Err.Clear
    Set x = 5 : s = s & Err.Number & " " : Err.Clear
    NeedsTwo 1 : s = s & Err.Number & " " : Err.Clear
    Set d = CreateObject("Scripting.Dictionary")
    d.NoSuchThing : s = s & Err.Number & " " : Err.Clear
    Err.Raise 1234, "mine", "custom text"
    s = s & Err.Number & " " & Err.Source & " " & Err.Description & " "
    Err.Clear : s = s & Err.Number & " "
    x = 1 / 0 : x = 5 : s = s & Err.Number
    Test = s
End Function)",
     "13 11 9 424 450 438 1234 mine custom text 0 11"},
    {"ErrAcrossProcedures", R"(
Function Inner()
    On Error Resume Next
    Dim x
    x = 1 / 0
    Inner = Err.Number
End Function
Sub Bad()
    Dim x
    x = 1 / 0
    Err.Raise 5
End Sub
Function Test()
    Dim r, s
    On Error Resume Next
    r = Inner()
    s = r & " " & Err.Number
    Bad
    s = s & " " & Err.Number
    On Error GoTo 0
    Test = s & " " & Err.Number
End Function)",
     "11 0 11 0"},
    {"HostObject", R"(
Function Test()
    Host.Title = "New"
    Session("A") = 5
    Host.Session("B") = Session("A") + 1
    ResultLog "one"
    Host.ResultLog("two")
    Test = Title & " " & Session("b") & " " & Host.Count & " " & TypeName(Host) & " " & _
        Host.Self.Self.Title & " " & Self.Title
End Function)",
     "New 6 2 Host New New"},
    {"HostErrors", R"(
Function Test()
    On Error Resume Next
    Fail "x"
    Test = Err.Number & " " & Err.Description & " " & Err.Source
End Function)",
     "440 host failed Host"},
    {"ObjectsAndSet", R"(
Function Test()
    Dim x, y, z
    Set y = Host
    x = Host
    Set z = Nothing
    Test = x & " " & (y Is Host) & " " & TypeName(y) & " " & (z Is Nothing) & " " & IsObject(y)
End Function)",
     "T True Host True True"},
    {"OwnNamesWin", R"(
Function Len(x)
    Len = "mine"
End Function
Function Test()
    Dim Title
    Title = "local"
    Test = Title & " " & Len("abc") & " " & Host.Title
End Function)",
     "local mine T"},
    {"SingleLineIf", R"(
Function Test()
    Dim s, t
    If 1 = 2 Then s = "a" Else s = "b" : s = s & "c"
    If True Then t = "x" : t = t & "y"
    If 1 = 1 Then If 2 = 3 Then t = t & "no" Else t = t & "z"
    If False Then
        s = "no"
    ElseIf 1 = 1 Then
        s = s & "d"
    Else
        s = "no"
    End If
    Test = s & t
End Function)",
     "bcdxyz"},
    {"Lexical", R"(
Function Test()
    Dim AbC, s ' a comment
    abc = 1 : Rem another
    s = "say ""hi""" & _
        "!"
    TEST = ABC + 1 & " " & s & " " & TypeName(#1/4/2027#) & Month(#1/4/2027#) & " " & .5
End Function)",
     "2 say \"hi\"! Date1 0.5"},
    {"ImplicitVariables", R"(
total = 2
Sub AddOne()
    total = total + 1
End Sub
Function Test()
    undeclared = 5
    AddOne
    Test = undeclared * 2 & TypeName(neverSet) & total
End Function)",
     "10Empty3"},
    {"CallForms", R"(
Dim g
Sub SetTo(x, v)
    x = v
End Sub
Function Pair(a, b)
    Pair = a & "+" & b
End Function
Function MakeDict()
    Set MakeDict = CreateObject("Scripting.Dictionary")
    MakeDict.Add "k", "v"
End Function
Function Test()
    Dim s, n, m()
    SetTo g, 1
    SetTo (n), 5
    Call SetTo(n, 2)
    s = g & n & Pair(Pair(1, 2), 3) & MakeDict()("k") & Pair(, 4)
    ReDim m(1, 2)
    m(1, 2) = "a"
    ReDim Preserve m(1, 3)
    Do
        While True
            Exit Do
        Wend
    Loop
    If Len(s) Then s = s & "!" : End If
    Test = s & m(1, 2) & UBound(m, 2)
End Function)",
     "121+2+3v+4!a3"},
    {"LongConcatenation", R"(
Function Test()
    Dim s, i
    For i = 1 To 1000
        s = s & "x" & i Mod 10
    Next
    s = s & s
    Test = Len(s) & Mid(s, 19, 4)
End Function)",
     "4000x0x1"},
};

class LanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, TestAnswers) {
    const LanguageCase& c = GetParam();
    // A new engine and host for each case, so no global variable, Option Explicit or title carries
    // over.
    VbEngine engine;
    Publish(engine);
    // Stops the case here if loading fails, as a missing Test function would only hide the real
    // error.
    ASSERT_TRUE(engine.AddCode(c.code, "case.vbs")) << Describe(engine.Error());
    Value result;
    // Asks for "test" although the scripts define Test: procedure names ignore case.
    ASSERT_TRUE(engine.Run("test", {}, &result)) << Describe(engine.Error());
    // Compared as text, so the type of the result goes unchecked unless the script itself adds
    // TypeName.
    EXPECT_EQ(ToString(result), c.expected);
}

// Test names come from the table, so they must be unique and hold only letters, digits and
// underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Lines count from 1, and lineText is the whole line with its indentation but without the line
// break.
struct SyntaxCase {
    const char* code;
    std::int32_t number;
    const char* description;
    int line;
    const char* lineText;
};

const SyntaxCase kSyntaxCases[] = {
    {"Sub Run(arg)\n    ResultLog(\"never\"\nEnd Sub\n", 1006, "Expected ')'", 2,
     "    ResultLog(\"never\""},
    {"If x Then\r\n  y = 1\r\n", 1014, "Expected 'End'", 2, "  y = 1"},
    {"For i = 1 To 3\n  x = 1\n", 1020, "Expected 'Next'", 2, "  x = 1"},
    {"Do\nx = 1", 1019, "Expected 'Loop'", 2, "x = 1"},
    {"While x\n", 1018, "Expected 'Wend'", 1, "While x"},
    {"x = 1 2\n", 1025, "Expected end of statement", 1, "x = 1 2"},
    {"Dim 5\n", 1010, "Expected identifier", 1, "Dim 5"},
    {"x = 1\nx = \"abc\n", 1033, "Unterminated string constant", 2, "x = \"abc"},
    {"Sub A\nEnd Function\n", 1016, "Expected 'Sub'", 2, "End Function"},
    {"x = 1 + _\n  \n", 1023, "Expected expression", 2, "  "},
    {"Exit For\n", 1039, "Invalid 'exit' statement", 1, "Exit For"},
    {"Dim a\nDim a\n", 1041, "Name redefined", 2, "Dim a"},
    {"x = 1 ! 2\n", 1032, "Invalid character", 1, "x = 1 ! 2"},
    {"If a Then b\nElse\n", 1024, "Expected statement", 2, "Else"},
    {"Select Case x\n  y = 1\nEnd Select\n", 1021, "Expected 'Case'", 2, "  y = 1"},
};

class SyntaxErrorTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxErrorTest, ReportsWhereAndWhat) {
    const SyntaxCase& c = GetParam();
    VbEngine engine;
    // Nothing is published to this engine, since these scripts are expected to fail before a host
    // would matter.
    EXPECT_FALSE(engine.AddCode(c.code, "bad.vbs"));
    const VbScriptError& e = engine.Error();
    // The source is the name given to AddCode, which tells the user which script is broken.
    EXPECT_EQ(e.source, "bad.vbs");
    EXPECT_EQ(e.number, c.number);
    EXPECT_EQ(e.description, c.description);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.lineText, c.lineText);
}

INSTANTIATE_TEST_SUITE_P(Cases, SyntaxErrorTest, ::testing::ValuesIn(kSyntaxCases));

TEST(VbEngineTest, DeepNestingIsASyntaxError) {
    // Each of these four texts drives the parser deep in its own way. The general "Syntax error"
    // is expected for all of them, in place of a crash.
    const std::string parens = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    std::string ifs;
    // These blocks are also left open, which would normally give "Expected 'End'". The other
    // message shows that the depth is refused before the end of the text is reached.
    for (int i = 0; i < 3000; ++i)
        ifs += "If x Then\n";
    std::string minus = "x = " + std::string(100000, '-') + "1";
    // A long sum has no brackets, yet it is refused as well: the limit also covers chains of
    // operators on one level.
    std::string chain = "x = 1";
    for (int i = 0; i < 100000; ++i)
        chain += " + 1";
    for (const std::string& code : {parens, ifs, minus, chain}) {
        VbEngine engine;
        EXPECT_FALSE(engine.AddCode(code, "deep.vbs"));
        EXPECT_EQ(engine.Error().description, "Syntax error");
    }
}

TEST(VbEngineTest, RuntimeErrorsTellTheFailingStatement) {
    VbEngine engine;
    ASSERT_TRUE(
        engine.AddCode("Sub Inner()\n  Dim y\n  y = 1 / 0\nEnd Sub\n"
                       "Sub Run(arg)\n  Inner\nEnd Sub\n",
                       "macro.vbs"));
    EXPECT_FALSE(engine.Run("Run", {Value("Test")}));
    const VbScriptError& e = engine.Error();
    EXPECT_EQ(e.source, "macro.vbs");
    EXPECT_EQ(e.number, 11);
    EXPECT_EQ(e.description, "Division by zero");
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.lineText, "  y = 1 / 0");

    EXPECT_FALSE(engine.AddCode("x = 1\nErr.Raise 77, \"src\", \"told\"\n", "top.vbs"));
    EXPECT_EQ(engine.Error().description, "told");
    EXPECT_EQ(engine.Error().line, 2);
}

TEST(VbEngineTest, RunChecksTheProcedureAndItsArguments) {
    VbEngine engine;
    ASSERT_TRUE(
        engine.AddCode("Dim calls\nSub Run()\nEnd Sub\n"
                       "Function Other(arg)\n calls = calls + 1\n"
                       " Other = arg & calls\nEnd Function\n",
                       "macro.vbs"));
    // Run takes no parameters here, so passing one gives 450, the number a script gets for the
    // same mistake.
    EXPECT_FALSE(engine.Run("Run", {Value("Test")}));
    EXPECT_EQ(engine.Error().number, 450);
    // An unknown name is an ordinary failure with its own number, so callers can tell it from a
    // wrong argument count.
    EXPECT_FALSE(engine.Run("Missing", {}));
    EXPECT_EQ(engine.Error().number, 35);
    EXPECT_EQ(engine.Error().description, "Sub or Function not defined");
    Value result;
    // Script variables outlive a run: calls goes from Empty to 1 here and to 2 in the next call,
    // which then answers "v2". The two spellings also reach the same function.
    ASSERT_TRUE(engine.Run("OTHER", {Value("v")}, &result));
    ASSERT_TRUE(engine.Run("other", {Value("v")}, &result));
    EXPECT_EQ(ToString(result), "v2");

    // Reset drops the loaded procedures, so Other is gone until new code defines it; the engine
    // itself stays usable.
    engine.Reset();
    EXPECT_FALSE(engine.Run("Other", {Value("v")}));
    // After the reset the same name may be defined anew, and the answer "v!" shows that the new
    // body runs.
    ASSERT_TRUE(engine.AddCode("Function Other(a)\nOther = a & \"!\"\nEnd Function", "new.vbs"));
    ASSERT_TRUE(engine.Run("Other", {Value("v")}, &result));
    EXPECT_EQ(ToString(result), "v!");
}

TEST(VbEngineTest, InterruptStopsALoopNoHandlerCatches) {
    VbEngine engine;
    // The loop has no exit and errors are being ignored, so the run can end only if the
    // interruption bypasses On Error Resume Next.
    ASSERT_TRUE(
        engine.AddCode("Sub Run(arg)\n On Error Resume Next\n Do : Loop\nEnd Sub\n", "loop.vbs"));
    std::thread stopper([&engine] {
        // The pause lets the main thread get into the loop, so that the interruption hits a
        // running script.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine.Interrupt();
    });
    // Kept in a variable instead of asserted at once: leaving the test before the join would
    // destroy a running std::thread, which terminates the program.
    const bool ok = engine.Run("Run", {Value("Test")});
    stopper.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine.Error().description, kTimedOutText);
    // Number 0 sets an interruption apart from the script errors, which carry a number of their
    // own.
    EXPECT_EQ(engine.Error().number, 0);
    EXPECT_EQ(engine.Error().source, "loop.vbs");
    // The next run starts afresh.
    ASSERT_TRUE(engine.AddCode("Function Quick()\nQuick = 1\nEnd Function", "quick.vbs"));
    // An interruption still pending from the last run would make this call fail.
    EXPECT_TRUE(engine.Run("Quick", {}));
}

TEST(VbEngineTest, EndlessRecursionRunsOutOfStackSpace) {
    VbEngine engine;
    // R has no end condition, so only the engine's own limit on call depth stops it. Caught makes
    // the same endless call with errors ignored.
    ASSERT_TRUE(
        engine.AddCode("Function R(n)\n R = R(n + 1)\nEnd Function\n"
                       "Function Caught()\n On Error Resume Next\n Dim x\n x = R(0)\n"
                       " Caught = Err.Number\nEnd Function\n",
                       "deep.vbs"));
    // With no handler in the script, the error ends the run and reaches the caller as 28 instead
    // of overflowing the real stack.
    EXPECT_FALSE(engine.Run("R", {Value(std::int16_t{0})}));
    EXPECT_EQ(engine.Error().number, 28);
    EXPECT_EQ(engine.Error().description, "Out of stack space");
    Value result;
    // Unlike an interruption, this error can be handled by the script: the assignment to x is
    // abandoned and the next statement reads 28 from Err. It also shows that the engine recovers
    // its depth after the failed run before.
    ASSERT_TRUE(engine.Run("Caught", {}, &result));
    EXPECT_EQ(ToString(result), "28");
}

}  // namespace
}  // namespace quodex::vb
