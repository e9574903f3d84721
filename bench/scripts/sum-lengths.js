// Walks every block of the current document and sums the lengths of its lines, as a user's
// macro would write it.
function Run(arg) {
    var f = Quodex.CurrentFile;
    var n = 0;
    do {
        var count = f.LineCount;
        for (var i = 0; i < count; i++)
            n += f.Line(i).length;
    } while (f.Next());
    Quodex.ResultLog(String(n));
}
