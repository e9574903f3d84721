// The file object's state (a small file opens whole, in edit mode), the editor's counts, and
// errors: an index outside the list.
function Run(arg) {
    var f = Files(0);
    ResultLog(FileCount + " " + f.IsNewFile + " " + f.IsSmall + " " + f.EditMode + " " + f.IsChanged);
    f.Text = "x\ny\nz";
    ResultLog(CurrentFile.LineCount + " " + CurrentFile.IsChanged + " " + CurrentFile.Line(2));
    try {
        Files(1);
    } catch (e) {
        ResultLog(e.message);
    }
}
