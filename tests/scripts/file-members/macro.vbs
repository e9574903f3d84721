' The file object's state (a small file opens whole, in edit mode), the editor's counts, and
' errors: an index outside the list.
Function B(value)
    If value Then B = "true" Else B = "false"
End Function

Sub Run(arg)
    Dim f, g
    Set f = Files(0)
    ResultLog FileCount & " " & B(f.IsNewFile) & " " & B(f.IsSmall) & " " & B(f.EditMode) & " " & B(f.IsChanged)
    f.Text = "x" & vbLf & "y" & vbLf & "z"
    ResultLog CurrentFile.LineCount & " " & B(CurrentFile.IsChanged) & " " & CurrentFile.Line(2)
    On Error Resume Next
    Set g = Files(1)
    ResultLog Err.Description
End Sub
