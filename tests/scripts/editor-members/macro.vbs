' The caret and the selection, Find and Replace, as the Edit and Search menus do them.
Function B(value)
    If value Then B = "true" Else B = "false"
End Function

Sub Run(arg)
    CaretY = 2
    CaretX = 7
    ResultLog "caret " & CaretX & "," & CaretY
    BlockBegin 1, 1
    BlockEnd 6, 1
    ResultLog "selected '" & SelectedText & "'"
    SelectedText = "ALPHA"
    ResultLog "line '" & CurrentFile.Line(0) & "' changed " & B(CurrentFile.IsChanged)
    Find "ERR"
    ResultLog "found '" & SelectedText & "' at " & CaretX & "," & CaretY
    ' Replace alone is VBScript's own function; the editor's is reached through Quodex.
    Quodex.Replace "ERR", "WARN", False
    ResultLog "replaced one, now at " & CaretX & "," & CaretY
    Quodex.Replace "ERR", "WARN", True
    Update
    RefreshDisplay
    ResultLog Join(Split(CurrentFile.Text, vbCrLf), "|")
End Sub
