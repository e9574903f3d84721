' A runaway script is stopped by its time-out.
Sub Run(arg)
    ResultLog "started"
    Do
    Loop
End Sub
