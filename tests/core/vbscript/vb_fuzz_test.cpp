/*
 * Throws 6000-odd broken or odd scripts at the script engine and checks only that it comes back
 * and can describe a failure. One test glues random tokens together, the other damages working
 * macros by a few edits. Both hand the text to Exercise, which builds a new engine with a small
 * host object, loads the text and calls its Run procedure while a second thread waits to interrupt
 * it. The random generators have fixed seeds, so a failing script, printed with the assertion,
 * comes up again on the next run with the same toolchain.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_engine.h"
#include "vbscript/vb_lexer.h"

namespace quodex::vb {
namespace {

// Members a macro reaches without naming the object: ResultLog, Title, Item(i).
class Host : public VbObject {
  public:
    std::string ClassName() const override { return "Host"; }
    int FindMember(std::string_view name) const override {
        const std::string lower = LowerName(name);
        if (lower == "resultlog")
            return 0;
        if (lower == "title")
            return 1;
        if (lower == "item")
            return 2;
        return -1;
    }
    // Bad calls leave through exceptions: 450 for a wrong argument count, 438 for an unknown id.
    // ToLong and ToString may throw as well, which is part of what the scripts provoke.
    Value Invoke(int id, InvokeKind kind, std::span<Value> args) override {
        switch (id) {
            case 0:
                if (args.size() != 1)
                    Throw(450);
                // Only the first 1000 lines are converted to text; later calls still succeed but
                // cost next to nothing, so a macro that logs in an endless loop spends no time on
                // conversions.
                if (lines_++ < 1000)
                    (void)ToString(args[0]);
                return Value();
            // Id -1 stands for the object used as a value without a member name, so it shares the
            // title's code.
            case -1:
            case 1:
                if (kind == InvokeKind::Put)
                    title_ = ToString(args.back());
                return Value(title_);
            case 2:
                if (args.size() != 1)
                    Throw(450);
                // The error is raised above 3 only: Item(3) gives 6, Item(4) fails. A macro
                // looping past 3 thus meets a host error in the middle of its run.
                if (ToLong(args[0]) > 3)
                    throw VbError{440, "List index out of bounds", "Host"};
                return Value(ToLong(args[0]) * 2);
            default:
                Throw(438);
        }
    }
    const void* ClassKey() const override {
        // The address of this static is the key: the same for each Host, different from the key of
        // another class.
        static const char key = 0;
        return &key;
    }

  private:
    int lines_ = 0;
    std::string title_ = "title";
};

// Interrupts the engine when a run lasts longer than the time-out.
class Watchdog {
  public:
    // The engine is held by reference from the other thread, so it must outlive the Watchdog.
    Watchdog(VbEngine& engine, std::chrono::milliseconds timeout)
        : thread_([this, &engine, timeout] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate covers a run that ends before the wait begins and wake-ups without
              // cause. False means the time ran out with finished_ still unset.
              if (!done_.wait_for(lock, timeout, [this] { return finished_; }))
                  engine.Interrupt();
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so the waiting thread cannot test the flag and then miss the
            // notification.
            finished_ = true;
        }
        done_.notify_one();
        // After the join no Interrupt call can still be under way, and the engine may be read or
        // destroyed.
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Declared last because members are built in this order: the thread uses the mutex, the
    // condition and the flag as soon as it starts.
    std::thread thread_;
};

// Loads code and runs its Run procedure under a short time-out: whatever the code, the
// engine answers, and a failure says what failed.
void Exercise(const std::string& code) {
    VbEngine engine;
    engine.AddObject("Host", std::make_shared<Host>(), true);
    bool ok;
    {
        // The inner scope puts loading under the time-out too, since AddCode runs the statements
        // outside procedures, and ends the watchdog before the error is read.
        Watchdog watchdog(engine, std::chrono::milliseconds(50));
        ok = engine.AddCode(code, "fuzz.vbs");
        if (ok)
            ok = engine.Run("Run", {Value("Test")});
    }
    if (!ok) {
        // Success needs no check, as a random script may well be valid. A failed assertion leaves
        // this function only, so the caller goes on with its next script.
        ASSERT_FALSE(engine.Error().description.empty()) << code;
    }
}

// The line break stands here four times so that it is picked more often and statements do end. The
// lone quote, bracket, apostrophe and underscore open strings, names, comments and continuations
// that may never be closed.
const char* const kVocabulary[] = {
    "If",
    "Then",
    "Else",
    "ElseIf",
    "End",
    "Sub",
    "Function",
    "For",
    "Each",
    "In",
    "To",
    "Step",
    "Next",
    "Do",
    "Loop",
    "While",
    "Until",
    "Wend",
    "Select",
    "Case",
    "Is",
    "With",
    "Dim",
    "ReDim",
    "Preserve",
    "Erase",
    "Const",
    "Set",
    "Call",
    "Exit",
    "On",
    "Error",
    "Resume",
    "GoTo",
    "Option",
    "Explicit",
    "And",
    "Or",
    "Not",
    "Xor",
    "Mod",
    "Nothing",
    "Null",
    "Empty",
    "True",
    "False",
    "Run",
    "arg",
    "x",
    "y",
    "a",
    "Host",
    "Err",
    "Raise",
    "Number",
    "Len",
    "Mid",
    "Array",
    "UBound",
    "Title",
    "Item",
    "ResultLog",
    "Split",
    "Join",
    "CreateObject",
    "\"Scripting.Dictionary\"",
    "Add",
    "Exists",
    "Keys",
    "0",
    "1",
    "2",
    "-1",
    "3.5",
    "&HFF",
    "#1/2/2003#",
    "\"s\"",
    "\"\"",
    "(",
    ")",
    ",",
    ".",
    ":",
    "=",
    "<>",
    "<",
    ">",
    "+",
    "-",
    "*",
    "/",
    "\\",
    "^",
    "&",
    "_",
    "'",
    "\n",
    "\n",
    "\n",
    "\n",
    "Rem",
    "[",
    "\"",
};

// Valid macros that between them use dictionaries, arrays, ByRef, error handling, recursion and
// the host's members. In the first, Item gives 0, 2, 4 and 6, so the four passes find 4, 1, 1 and
// 1 new words and the total is 7. The second joins "1,5,17,last", 11 characters, and so takes the
// Case Else branch.
const char* const kMacros[] = {
    R"(' Counts words of a few lines.
Function Count(words, d)
    Dim w, n
    For Each w In words
        If d.Exists(w) Then
            d(w) = d(w) + 1
        Else
            d.Add w, 1
            n = n + 1
        End If
    Next
    Count = n
End Function

Sub Run(arg)
    Dim d, i, total, k
    Set d = CreateObject("Scripting.Dictionary")
    For i = 0 To 3
        total = total + Count(Split("a b c a " & Item(i), " "), d)
    Next
    For Each k In d.Keys
        ResultLog k & " " & d.Item(k)
    Next
    ResultLog "kinds " & total
End Sub
)",
    R"(Option Explicit
Dim calls
Sub Bump(ByRef n, ByVal m)
    n = n + m
    calls = calls + 1
End Sub

Sub Run(arg)
    Dim a(4), b(), i, s
    ReDim b(2)
    For i = LBound(a) To UBound(a) Step 2
        a(i) = i * i
        Bump a(i), 1
    Next
    ReDim Preserve b(5)
    b(5) = "last"
    s = Join(Array(a(0), a(2), a(4), b(5)), ",")
    Select Case Len(s)
        Case 0
            ResultLog "empty"
        Case 1 To 10
            ResultLog "short " & s
        Case Else
            ResultLog "long " & s
    End Select
    Do While calls < 10
        calls = calls + 1
    Loop
    ResultLog arg & calls
End Sub
)",
    R"(Function Fact(n)
    If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)
End Function

Sub Run(arg)
    Dim i, s, line
    On Error Resume Next
    For i = 0 To 5
        line = Item(i)
        If Err.Number <> 0 Then
            s = s & "[" & Err.Description & "]"
            Err.Clear
        Else
            s = s & line & ";"
        End If
    Next
    On Error GoTo 0
    With Host
        .Title = "x" & Fact(5)
        s = s & .Title
    End With
    i = 0
    While i < 3
        i = i + 1
        s = s & Mid("abc", i, 1)
    Wend
    If InStr(s, "x120") > 0 Then ResultLog s Else Err.Raise 1000, "macro", "wrong " & s
End Sub
)",
};

TEST(VbFuzzTest, RandomTokenStreams) {
    std::mt19937 random(20270104);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kVocabulary) - 1);
    std::uniform_int_distribution<int> length(1, 60);
    for (int round = 0; round < 3000; ++round) {
        std::string code;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            code += kVocabulary[pick(random)];
            // About one token in four gets no space after it, so neighbours fuse: "End" and "If"
            // become the name EndIf, "<" and ">" become one operator.
            code += random() % 4 == 0 ? "" : " ";
        }
        Exercise(code);
    }
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(VbFuzzTest, MutatedMacros) {
    // The undamaged macros go first, as the base the edits start from.
    for (const char* macro : kMacros)
        Exercise(macro);
    std::mt19937 random(4012027);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> lines = SplitLines(kMacros[round % std::size(kMacros)]);
        const int mutations = 1 + static_cast<int>(random() % 3);
        // Deletions can use up the lines, and the remainder by lines.size() below needs at least
        // one.
        for (int m = 0; m < mutations && !lines.empty(); ++m) {
            const std::size_t at = random() % lines.size();
            // Erasing or inserting a line invalidates this reference, so it is taken anew for each
            // edit and not used after either.
            std::string& line = lines[at];
            switch (random() % 6) {
                case 0:
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 1:
                    // Doubles the line in place; insert copes with an argument that lives in the
                    // same vector.
                    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
                    break;
                case 2:
                    std::swap(line, lines[random() % lines.size()]);
                    break;
                case 3:
                    if (!line.empty())
                        line.erase(random() % line.size(), 1);
                    break;
                case 4:
                    // Doubles a character from the line at a random place; an empty line would
                    // mean a remainder by zero.
                    if (!line.empty())
                        line.insert(random() % line.size(), 1, line[random() % line.size()]);
                    break;
                default:
                    if (line.size() > 1)
                        std::swap(line[random() % line.size()], line[random() % line.size()]);
                    break;
            }
        }
        std::string code;
        for (const std::string& line : lines)
            code += line + "\n";
        Exercise(code);
    }
}

}  // namespace
}  // namespace quodex::vb
