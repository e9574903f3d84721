' The shown document moved to another block, then edited through the editor: the edit lands
' on the block now current, and no old block is ever copied over a newer one.
Sub Run(arg)
    Dim f, g, lines, i
    Set f = CurrentFile
    f.Next
    BlockBegin 1, 1
    BlockEnd 3, 1
    ResultLog "selected '" & SelectedText & "' at line " & CaretY
    SelectedText = "X"
    f.Next
    ResultLog f.StartLine & " '" & Join(Split(f.Text, vbCrLf), "|") & "'"
    Save
    Set g = CurrentFile
    Do
        For i = 0 To g.LineCount - 1
            lines = lines & "|" & g.Line(i)
        Next
    Loop While g.Next()
    ResultLog "saved " & Mid(lines, 2)
End Sub
