// The documents: the tabs, the current one, New, Open, Save, and the script's folder.
function name(f) {
    return f.Filename.replace(/^.*\//, "");
}

function Run(arg) {
    ResultLog(FileCount + " open, current " + name(CurrentFile));
    SetCurrentFile(Files(0).Filename);
    ResultLog("now " + name(CurrentFile));
    // Names are compared exactly: another letter case matches no tab.
    SetCurrentFile(Files(1).Filename.toUpperCase());
    ResultLog("still " + name(CurrentFile));
    var first = CurrentFile;
    first.Text = "ONE";
    Save();
    ResultLog("saved " + first.IsSaved + " changed " + first.IsChanged + " text " + first.Line(0));
    New();
    ResultLog(FileCount + " open, new " + CurrentFile.IsNewFile + " untitled '" + name(CurrentFile) + "'");
    Open(first.Filename);
    ResultLog(FileCount + " open, current " + name(CurrentFile));
    ResultLog("folder " + WorkingDirectory);
}
