' Walks every block of the current document and sums the lengths of its lines, as a user's
' macro would write it: sum-lengths.js in VBScript.
Sub Run(arg)
    Dim f, n, count, i
    Set f = Quodex.CurrentFile
    n = 0
    Do
        count = f.LineCount
        For i = 0 To count - 1
            n = n + Len(f.Line(i))
        Next
    Loop While f.Next()
    Quodex.ResultLog CStr(n)
End Sub
