// The shown document moved to another block, then edited through the editor: the edit lands
// on the block now current, and no old block is ever copied over a newer one.
function Run(arg) {
    var f = CurrentFile;
    f.Next();
    BlockBegin(1, 1);
    BlockEnd(3, 1);
    ResultLog("selected '" + SelectedText + "' at line " + CaretY);
    SelectedText = "X";
    f.Next();
    ResultLog(f.StartLine + " '" + f.Text.split("\r\n").join("|") + "'");
    Save();
    var g = CurrentFile;
    var lines = [];
    do {
        for (var i = 0; i < g.LineCount; i++)
            lines.push(g.Line(i));
    } while (g.Next());
    ResultLog("saved " + lines.join("|"));
}
