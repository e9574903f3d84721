' A script that does not compile runs nothing.
Sub Run(arg)
    ResultLog("never"
End Sub
