' Ten million turns of string building and a dictionary, the same program as loop-10m.js.
Sub Run(arg)
    Dim s, d, n, i, k
    Set d = CreateObject("Scripting.Dictionary")
    For i = 1 To 10000000
        s = s & "x"
        If Len(s) > 100 Then s = ""
        k = i Mod 1000
        If Not d.Exists(k) Then
            d.Add k, i
            n = n + 1
        End If
    Next
    ResultLog n & " " & Len(s)
End Sub
