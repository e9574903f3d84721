' Keystroke macros from a script: a macro kept in a file, opened and played line by line.
Sub Run(arg)
    RecKeys
    StopKeys
    OpenKeys WorkingDirectory & "line.emc"
    CaretY = 1
    CaretX = 1
    PlayKeys
    PlayKeys
    ResultLog Join(Split(CurrentFile.Text, vbCrLf), "|")
    ' No such file: the macro held stays.
    OpenKeys WorkingDirectory & "missing.emc"
    PlayKeys
    ResultLog Join(Split(CurrentFile.Text, vbCrLf), "|")
    On Error Resume Next
    OpenKeys WorkingDirectory & "macro.js"
    ResultLog Err.Description
End Sub
