// Another procedure than Run, with the argument given, called twice in one engine.
var calls = 0;

function Run(arg) {
    ResultLog("Run was called");
}

function Other(arg) {
    calls++;
    ResultLog("Other " + arg + " " + calls);
}
