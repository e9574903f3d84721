// Members of features not in this build fail with a clear error naming the member.
function Run(arg) {
    ["FTPOpen", "FTPSave", "FTPSaveAs"]
        .forEach(function (member) {
            try {
                Quodex[member]("x");
                ResultLog(member + " ran");
            } catch (e) {
                ResultLog(e.message);
            }
        });
}
