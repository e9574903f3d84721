// A runaway script is stopped by its time-out.
function Run(arg) {
    ResultLog("started");
    while (true) {
    }
}
