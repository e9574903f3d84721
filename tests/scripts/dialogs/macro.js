// The members that ask or tell the user, the progress window, the version, the grid view.
function Run(arg) {
    ShowMessage("hello");
    ResultLog("input " + InputBox("Title", "Prompt", "default"));
    ResultLog("input " + InputBox("Title", "Prompt", "default"));
    ResultLog("dialogs " + MessageDialog("Go on?", 3) + " " + MessageDialog("Any kind", 7));
    ProcessStart("Working");
    ResultLog("status " + ProcessStatus("half way", 1, 2));
    ProcessEnd();
    ResultLog("hidden " + ProcessStatus("not shown", 2, 2));
    ResultLog("version " + /^\d+\.\d+\.\d+$/.test(Version) + " build " + (typeof Build));
    ShowHelp("", "");
    ViewAsGrid(";|", true);
    ResultLog("done");
}
