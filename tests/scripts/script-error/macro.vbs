' A failing member ends the run with the error box: the source, the description, the line.
Sub Run(arg)
    ResultLog "before"
    Files(5)
    ResultLog "after"
End Sub
