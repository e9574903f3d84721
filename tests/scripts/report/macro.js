// A report from a file read block by block: how often each kind of line occurs, in the order
// the kinds first appear, and the longest line.
function Run(arg) {
    var f = CurrentFile;
    var counts = {}, order = [], longest = "";
    do {
        for (var i = 0; i < f.LineCount; i++) {
            var line = f.Line(i);
            if (line.length > longest.length)
                longest = line;
            var kind = line.split(" ")[0];
            if (kind == "")
                continue;
            if (!(kind in counts)) {
                counts[kind] = 0;
                order.push(kind);
            }
            counts[kind]++;
        }
    } while (f.Next());
    for (var k = 0; k < order.length; k++)
        ResultLog(order[k] + " " + counts[order[k]]);
    ResultLog("kinds " + order.length + ", longest '" + longest + "'");
}
