// Every line of a file opened in blocks, block by block, as the typical macro walks it.
function Run(arg) {
    var f = Quodex.CurrentFile;
    var lines = [];
    do {
        for (var i = 0; i < f.LineCount; i++)
            lines.push(f.Line(i));
    } while (f.Next());
    ResultLog(lines.join(" "));
    ResultLog("total " + f.TotalLine + " end " + f.EndOfFile + " start " + f.StartLine);
    ResultLog("outside '" + f.Line(-1) + "' '" + f.Line(f.LineCount) + "'");
}
