' Replace through a file in edit mode, block by block: each block's text changed and left
' behind, then the save that writes them all; the saved file read back.
Sub Run(arg)
    Dim f, g, blocks, lines, i
    Set f = CurrentFile
    Do
        f.Text = Replace(f.Text, "ERROR", "E")
        blocks = blocks + 1
    Loop While f.Next()
    Save
    Set g = CurrentFile
    Do
        For i = 0 To g.LineCount - 1
            lines = lines & "|" & g.Line(i)
        Next
    Loop While g.Next()
    ResultLog blocks & " blocks: " & Mid(lines, 2)
End Sub
