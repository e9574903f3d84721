' A document opened in blocks in edit mode: the file object's state through a walk, a block
' changed by Text, and the save that writes the blocks left behind and the rest.
Function B(value)
    If value Then B = "true" Else B = "false"
End Function

Function State(f)
    State = "start " & f.StartLine & " count " & f.LineCount & " end " & B(f.EndOfFile) & _
        " '" & Join(Split(f.Text, vbCrLf), "|") & "'"
End Function

Sub Run(arg)
    Dim f, g, lines, i
    Set f = CurrentFile
    ResultLog "small " & B(f.IsSmall) & " edit " & B(f.EditMode) & " new " & B(f.IsNewFile) & _
        " remote " & B(f.IsRemoteFileOpen) & " temp " & B(f.IsTempOpen) & " saved " & B(f.IsSaved)
    ResultLog State(f)
    ResultLog "next " & B(f.Next()) & " " & State(f)
    f.Text = "TWO" & vbCrLf & "THREE"
    ResultLog "changed " & B(f.IsChanged) & " writes to a temp file " & B(f.TempFilename <> "")
    ResultLog "next " & B(f.Next()) & " " & State(f)
    ResultLog "last " & B(f.Last()) & " " & State(f)
    f.AddLine "x"
    f.DeleteLine 0
    ResultLog "LineText '" & f.LineText(0) & "' '" & f.LineText(0, "y") & "' " & State(f)
    Save
    Set g = CurrentFile
    Do
        For i = 0 To g.LineCount - 1
            lines = lines & "|" & g.Line(i)
        Next
    Loop While g.Next()
    ResultLog "saved " & Mid(lines, 2) & " total " & g.TotalLine
End Sub
