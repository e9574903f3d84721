// A Quodex script macro. Play runs Run; Play Function runs the function you name.
// Quodex is the editor: Quodex.CurrentFile is the document shown, Quodex.ResultLog(text)
// writes a line to the Results window, Quodex.Session(name, value) keeps a value between runs.
function Run(arg) {
    var file = Quodex.CurrentFile;
    var lines = 0;
    do {
        lines += file.LineCount;
    } while (file.Next());
    Quodex.ResultLog(file.Filename + ": " + lines + " lines");
}
