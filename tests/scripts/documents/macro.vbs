' The documents: the tabs, the current one, New, Open, Save, and the script's folder.
Function NameOf(f)
    NameOf = Mid(f.Filename, InStrRev(f.Filename, "/") + 1)
End Function

Function B(value)
    If value Then B = "true" Else B = "false"
End Function

Sub Run(arg)
    ResultLog FileCount & " open, current " & NameOf(CurrentFile)
    SetCurrentFile Files(0).Filename
    ResultLog "now " & NameOf(CurrentFile)
    ' Names are compared exactly: another letter case matches no tab.
    SetCurrentFile UCase(Files(1).Filename)
    ResultLog "still " & NameOf(CurrentFile)
    Dim first
    Set first = CurrentFile
    first.Text = "ONE"
    Save
    ResultLog "saved " & B(first.IsSaved) & " changed " & B(first.IsChanged) & " text " & first.Line(0)
    Quodex.New
    ResultLog FileCount & " open, new " & B(CurrentFile.IsNewFile) & " untitled '" & NameOf(CurrentFile) & "'"
    Open first.Filename
    ResultLog FileCount & " open, current " & NameOf(CurrentFile)
    ResultLog "folder " & WorkingDirectory
End Sub
