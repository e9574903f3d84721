// The file object's state (a small file opens whole, in edit mode), the editor's counts, and
// errors: a member of a feature not in this build, an index outside the list.
function Run(arg) {
    var f = Files(0);
    ResultLog(FileCount + " " + f.IsNewFile + " " + f.IsSmall + " " + f.EditMode + " " + f.IsChanged);
    f.Text = "x\ny\nz";
    ResultLog(CurrentFile.LineCount + " " + CurrentFile.IsChanged + " " + CurrentFile.Line(2));
    try {
        FTPOpen();
    } catch (e) {
        ResultLog(e.message);
    }
    try {
        Files(1);
    } catch (e) {
        ResultLog(e.message);
    }
}
