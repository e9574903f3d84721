' Another procedure than Run, with the argument given, called twice in one engine.
Dim calls
calls = 0

Sub Run(arg)
    ResultLog "Run was called"
End Sub

Sub Other(arg)
    calls = calls + 1
    ResultLog "Other " & arg & " " & calls
End Sub
