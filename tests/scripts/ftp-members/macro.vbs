' The FTP members run the File menu's commands: FTP Save of a document that did not come from
' a server says so; FTP Save As of a new document, which has no file yet, asks for a save first.
Sub Run(arg)
    FTPSave
    If CurrentFile.IsRemoteFileOpen Then ResultLog "remote true" Else ResultLog "remote false"
    Quodex.New
    FTPSaveAs
    ResultLog "files " & FileCount
End Sub
