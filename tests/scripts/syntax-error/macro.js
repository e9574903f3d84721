// A script that does not compile runs nothing.
function Run(arg) {
    ResultLog("never";
}
