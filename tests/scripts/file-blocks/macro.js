// A document opened in blocks in edit mode: the file object's state through a walk, a block
// changed by Text, and the save that writes the blocks left behind and the rest.
function state(f) {
    return "start " + f.StartLine + " count " + f.LineCount + " end " + f.EndOfFile +
        " '" + f.Text.split("\r\n").join("|") + "'";
}

function Run(arg) {
    var f = CurrentFile;
    ResultLog("small " + f.IsSmall + " edit " + f.EditMode + " new " + f.IsNewFile +
        " remote " + f.IsRemoteFileOpen + " temp " + f.IsTempOpen + " saved " + f.IsSaved);
    ResultLog(state(f));
    ResultLog("next " + f.Next() + " " + state(f));
    f.Text = "TWO\r\nTHREE";
    ResultLog("changed " + f.IsChanged + " writes to a temp file " + (f.TempFilename != ""));
    ResultLog("next " + f.Next() + " " + state(f));
    ResultLog("last " + f.Last() + " " + state(f));
    f.AddLine("x");
    f.DeleteLine(0);
    ResultLog("LineText '" + f.LineText(0) + "' '" + f.LineText(0, "y") + "' " + state(f));
    Save();
    var g = CurrentFile;
    var lines = [];
    do {
        for (var i = 0; i < g.LineCount; i++)
            lines.push(g.Line(i));
    } while (g.Next());
    ResultLog("saved " + lines.join("|") + " total " + g.TotalLine);
}
