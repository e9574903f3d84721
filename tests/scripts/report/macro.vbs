' A report from a file read block by block: how often each kind of line occurs, in the order
' the kinds first appear, and the longest line.
Sub Run(arg)
    Dim f, counts, i, line, parts, kind, longest
    Set f = CurrentFile
    Set counts = CreateObject("Scripting.Dictionary")
    Do
        For i = 0 To f.LineCount - 1
            line = f.Line(i)
            If Len(line) > Len(longest) Then longest = line
            parts = Split(line, " ")
            If UBound(parts) >= 0 Then
                kind = parts(0)
                If counts.Exists(kind) Then
                    counts(kind) = counts(kind) + 1
                Else
                    counts.Add kind, 1
                End If
            End If
        Next
    Loop While f.Next()
    For Each kind In counts.Keys
        ResultLog kind & " " & counts.Item(kind)
    Next
    ResultLog "kinds " & counts.Count & ", longest '" & longest & "'"
End Sub
