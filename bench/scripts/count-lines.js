// Only the block walk: the lines of every block counted, none read.
function Run(arg) {
    var f = Quodex.CurrentFile;
    var n = 0;
    do {
        n += f.LineCount;
    } while (f.Next());
    Quodex.ResultLog(String(n));
}
