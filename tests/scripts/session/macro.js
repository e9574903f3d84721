// The shared value store lives for the whole command: Play Multiples sees what the run before
// stored, under a name in any case. It keeps plain values only, as copies.
function Run(arg) {
    var n = Session("Count");
    if (n === undefined)
        n = 0;
    Quodex.Session("COUNT", n + 1);
    ResultLog("run " + Session("count"));
    var kept = [];
    [function () {}, { a: 1 }, [1, 2]].forEach(function (value) {
        try {
            Session("Other", value);
            kept.push("kept");
        } catch (e) {
            kept.push(e.message);
        }
    });
    Session("Other", "text");
    Session("Other", null);
    kept.push(String(Session("other")), String(Session("never stored")));
    if (n == 0)
        ResultLog(kept.join(" / "));
}
