// Keystroke macros from a script: a macro kept in a file, opened and played line by line.
function Run(arg) {
    RecKeys();
    StopKeys();
    OpenKeys(WorkingDirectory + "line.emc");
    CaretY = 1;
    CaretX = 1;
    PlayKeys();
    PlayKeys();
    ResultLog(CurrentFile.Text.split("\r\n").join("|"));
    // No such file: the macro held stays.
    OpenKeys(WorkingDirectory + "missing.emc");
    PlayKeys();
    ResultLog(CurrentFile.Text.split("\r\n").join("|"));
    try {
        OpenKeys(WorkingDirectory + "macro.js");
    } catch (e) {
        ResultLog(e.message);
    }
}
