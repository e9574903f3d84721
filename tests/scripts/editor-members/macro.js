// The caret and the selection, Find and Replace, as the Edit and Search menus do them.
function Run(arg) {
    CaretY = 2;
    CaretX = 7;
    ResultLog("caret " + CaretX + "," + CaretY);
    BlockBegin(1, 1);
    BlockEnd(6, 1);
    ResultLog("selected '" + SelectedText + "'");
    SelectedText = "ALPHA";
    ResultLog("line '" + CurrentFile.Line(0) + "' changed " + CurrentFile.IsChanged);
    Find("ERR");
    ResultLog("found '" + SelectedText + "' at " + CaretX + "," + CaretY);
    Replace("ERR", "WARN", false);
    ResultLog("replaced one, now at " + CaretX + "," + CaretY);
    Replace("ERR", "WARN", true);
    Update();
    RefreshDisplay();
    ResultLog(CurrentFile.Text.split("\r\n").join("|"));
}
