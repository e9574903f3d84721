// The same walk with the method kept in a variable, read once per block.
function Run(arg) {
    var f = Quodex.CurrentFile;
    var n = 0;
    do {
        var count = f.LineCount;
        var line = f.Line;
        for (var i = 0; i < count; i++)
            n += line(i).length;
    } while (f.Next());
    Quodex.ResultLog(String(n));
}
