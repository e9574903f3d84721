' The members that ask or tell the user, the progress window, the version, the grid view.
Function B(value)
    If value Then B = "true" Else B = "false"
End Function

Sub Run(arg)
    Dim parts, numeric, i
    ShowMessage "hello"
    ' InputBox alone is VBScript's own (prompt first); the editor's is reached through Quodex.
    ResultLog "input " & Quodex.InputBox("Title", "Prompt", "default")
    ResultLog "input " & Quodex.InputBox("Title", "Prompt", "default")
    ResultLog "dialogs " & B(MessageDialog("Go on?", 3)) & " " & B(MessageDialog("Any kind", 7))
    ProcessStart "Working"
    ResultLog "status " & B(ProcessStatus("half way", 1, 2))
    ProcessEnd
    ResultLog "hidden " & B(ProcessStatus("not shown", 2, 2))
    parts = Split(Version, ".")
    numeric = UBound(parts) = 2
    For i = 0 To UBound(parts)
        numeric = numeric And IsNumeric(parts(i))
    Next
    If TypeName(Build) = "Long" Then
        ResultLog "version " & B(numeric) & " build number"
    Else
        ResultLog "version " & B(numeric) & " build " & TypeName(Build)
    End If
    ShowHelp "", ""
    ViewAsGrid ";|", True
    ResultLog "done"
End Sub
