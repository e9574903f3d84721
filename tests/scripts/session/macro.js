// The shared value store lives for the whole command: Play Multiples sees what the run before
// stored, under a name in any case.
function Run(arg) {
    var n = Session("Count");
    if (n === undefined)
        n = 0;
    Quodex.Session("COUNT", n + 1);
    ResultLog("run " + Session("count"));
}
