' The shared value store lives for the whole command: Play Multiples sees what the run before
' stored, under a name in any case. It keeps plain values only, as copies.
Sub Run(arg)
    Dim n, kept
    n = Session("Count")
    If IsEmpty(n) Then n = 0
    Quodex.Session "COUNT", n + 1
    ResultLog "run " & Session("count")
    If n = 0 Then
        On Error Resume Next
        Session "Other", Array(1, 2)
        kept = Err.Description
        Err.Clear
        On Error GoTo 0
        Session "Other", "text"
        Session "Other", Null
        ResultLog kept & " / " & TypeName(Session("other")) & " / " & TypeName(Session("never stored"))
    End If
End Sub
