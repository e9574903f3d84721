' Every line of a file opened in blocks, block by block, as the typical macro walks it.
Function B(value)
    If value Then B = "true" Else B = "false"
End Function

Sub Run(arg)
    Dim f, lines, i
    Set f = Quodex.CurrentFile
    Do
        For i = 0 To f.LineCount - 1
            lines = lines & " " & f.Line(i)
        Next
    Loop While f.Next()
    ResultLog Mid(lines, 2)
    ResultLog "total " & f.TotalLine & " end " & B(f.EndOfFile) & " start " & f.StartLine
    ResultLog "outside '" & f.Line(-1) & "' '" & f.Line(f.LineCount) & "'"
End Sub
