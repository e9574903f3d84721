// Ten million turns of string building and a dictionary, the same program as loop-10m.vbs.
function Run(arg) {
    var s = "", d = {}, n = 0;
    for (var i = 1; i <= 10000000; i++) {
        s = s + "x";
        if (s.length > 100)
            s = "";
        var k = i % 1000;
        if (!(k in d)) {
            d[k] = i;
            n++;
        }
    }
    ResultLog(n + " " + s.length);
}
