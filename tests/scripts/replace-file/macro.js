// Replace through a file in edit mode, block by block: each block's text changed and left
// behind, then the save that writes them all; the saved file read back.
function Run(arg) {
    var f = CurrentFile;
    var blocks = 0;
    do {
        f.Text = f.Text.split("ERROR").join("E");
        blocks++;
    } while (f.Next());
    Save();
    var g = CurrentFile;
    var lines = [];
    do {
        for (var i = 0; i < g.LineCount; i++)
            lines.push(g.Line(i));
    } while (g.Next());
    ResultLog(blocks + " blocks: " + lines.join("|"));
}
