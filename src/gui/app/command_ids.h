#pragma once

// The ids of the main window's commands, each the name of its action. Key maps, scripts, the
// toolbar and menu layouts and the tests find a command by this text, so it never changes.
namespace quodex::gui::cmd {

// File
inline constexpr char kFileNew[] = "aFileNew";
inline constexpr char kOpen[] = "aopen";
inline constexpr char kOpenEdit[] = "aopenedit";
inline constexpr char kSwitchEditMode[] = "aSwitchEditMode";
inline constexpr char kSave[] = "ASave";
inline constexpr char kSaveAs[] = "aSaveAs";
inline constexpr char kSaveAll[] = "asaveall";
inline constexpr char kSaveSelection[] = "aSaveCur";
inline constexpr char kSaveAndClose[] = "aSaveClose";
inline constexpr char kClose[] = "aclosefile";
inline constexpr char kCloseAll[] = "acloseall";
inline constexpr char kProperties[] = "afileproperties";
inline constexpr char kNewWindow[] = "anewwindow";
inline constexpr char kExit[] = "aexit";
inline constexpr char kFtpOpen[] = "aftpOpen";
inline constexpr char kFtpSave[] = "aFTPSave";
inline constexpr char kFtpSaveAs[] = "aFtpSaveAs";

// Edit
inline constexpr char kUndo[] = "aEditUndo";
inline constexpr char kRedo[] = "aEditRedo";
inline constexpr char kCut[] = "aEditCut";
inline constexpr char kCopy[] = "aEditCopy";
inline constexpr char kPaste[] = "aEditPaste";
inline constexpr char kDelete[] = "aEditDelete";
inline constexpr char kSelectAll[] = "aEditSelectAll";
inline constexpr char kBlockSelect[] = "aSelectMode";
inline constexpr char kIndent[] = "aIndent";
inline constexpr char kUnindent[] = "aUnIndent";
// Bookmark 0 has the bare id; bookmarks 1 to 9 append their digit ("aSetBookmark3").
inline constexpr char kSetBookmark[] = "aSetBookmark";
inline constexpr char kGotoBookmark[] = "aGotoBookmark";
inline constexpr char kUpperCase[] = "auppercase";
inline constexpr char kLowerCase[] = "alowercase";
inline constexpr char kInsertAsciiCode[] = "aAsciiCode";
inline constexpr char kInsertNumCount[] = "aNumCount";

// Search
inline constexpr char kFind[] = "aFind";
inline constexpr char kReplace[] = "aReplace";
inline constexpr char kFindNext[] = "aFindNext";
inline constexpr char kFindPrevious[] = "afindprevious";
inline constexpr char kExtendedFindReplace[] = "aextendfr";
inline constexpr char kGotoLine[] = "aGotoLine";
inline constexpr char kLineRange[] = "aLineRange";
inline constexpr char kLongLines[] = "aLongLn";
inline constexpr char kNextLongLine[] = "aNextLong";

// View
inline constexpr char kNextBlock[] = "anext";
inline constexpr char kFollowEnd[] = "aFollowEnd";
inline constexpr char kPriorBlock[] = "aprior";
inline constexpr char kNextTab[] = "anexttab";
inline constexpr char kPreviousTab[] = "apretab";
inline constexpr char kWordWrap[] = "awordwrap";
inline constexpr char kSingleByte[] = "aSingleByte";
inline constexpr char kViewAsGrid[] = "aViewAsGrid";
inline constexpr char kUserToolbar[] = "aUserTBar";
inline constexpr char kMacroToolbar[] = "aShowMacro";
inline constexpr char kRulerBar[] = "aRulerBar";
inline constexpr char kShowTools[] = "aShowTools";

// Tools
inline constexpr char kViewAsciiCodes[] = "aViewASCIICodes";
inline constexpr char kViewSymbolNames[] = "aSymName";
inline constexpr char kViewHtmlCodes[] = "aviewHTMLcodes";
inline constexpr char kGetAsciiCode[] = "aASCIIvalue";
inline constexpr char kGetCharacter[] = "aGetCharforCode";
inline constexpr char kOptions[] = "aOptions";

// Action
inline constexpr char kSortAscending[] = "aSortAsc";
inline constexpr char kSortDescending[] = "aSortDesc";
inline constexpr char kSortAscendingUnique[] = "aSortAscRmDup";
inline constexpr char kSortDescendingUnique[] = "aSortDescRmDup";
inline constexpr char kRemoveDuplicates[] = "aDelDup";
inline constexpr char kBase64Encode[] = "abaseencode";
inline constexpr char kDeleteField[] = "adelfield";

// The key macro toolbar's commands: the layout places them already, and skips them until the
// macro recorder registers them.
inline constexpr char kMacroRecord[] = "aKMRec";
inline constexpr char kMacroStop[] = "AKMStop";
inline constexpr char kMacroPlay[] = "aKMPlay";
inline constexpr char kMacroPlayPerLine[] = "aKMPlayPerLine";
inline constexpr char kMacroOpen[] = "aKMOpen";
inline constexpr char kMacroSave[] = "aKMSave";

// Tools > Window Macros: the whole desktop's mouse and keyboard, recorded and played back.
inline constexpr char kWinMacroRecord[] = "aRecMac";
inline constexpr char kWinMacroPlay[] = "aPlayMac";
inline constexpr char kWinMacroStop[] = "aStopMac";
inline constexpr char kWinMacroOpen[] = "aOpenMac";
inline constexpr char kWinMacroSave[] = "aSaveMac";

// File: new documents from templates, and the text kept as one.
inline constexpr char kNewFromTemplate[] = "aNewTemplate";
inline constexpr char kSaveAsTemplate[] = "aSaveAsTemplate";

// Project groups: the "&Project" menu, File > Open Project Group, View > Project Window.
inline constexpr char kNewProjectGroup[] = "aNewProjectGroup";
inline constexpr char kAddProject[] = "aAddProject";
inline constexpr char kProjectAddFolder[] = "aProjAddFolder";
inline constexpr char kProjectAddFile[] = "aProjAddFile";
inline constexpr char kAddCurrentFile[] = "aAddCurrentFile";
inline constexpr char kAddOpenFiles[] = "aAddOpenFiles";
inline constexpr char kProjectDelete[] = "aProjDelete";
inline constexpr char kScanAddFolders[] = "aScanAddFolders";
inline constexpr char kOpenProjectGroup[] = "aOpenProjectGroup";
inline constexpr char kProjectWindow[] = "aProjectWindow";

// The hex window: the pane beside the editor, and hex mode in the main window's place.
inline constexpr char kHexView[] = "ashowhex";
inline constexpr char kOpenAsHex[] = "aOpenHex";
inline constexpr char kHexMode[] = "aHexMode";

// View: the explorer window in the side panel.
inline constexpr char kExplorerWindow[] = "aExplorer";

// Tools: the code repository and the macro catalog windows.
inline constexpr char kCodeRepository[] = "aCodeRepository";
inline constexpr char kMacroRepository[] = "aMacRepos";

// Tools > Script Macros
inline constexpr char kScriptCreate[] = "aSMCreate";
inline constexpr char kScriptPlay[] = "aSMPlay";
inline constexpr char kScriptEdit[] = "aSMEdit";
inline constexpr char kScriptPlayMany[] = "aSMPlayMany";
inline constexpr char kScriptPlayFunction[] = "aSMPlayFunc";
inline constexpr char kScriptPlayLast[] = "aSMPlayLast";

// Highlighters: Tools, View, Action and Help.
inline constexpr char kSelectHighlighter[] = "aSelectHighlighter";
inline constexpr char kHighlighterOn[] = "aHighlighterOn";
inline constexpr char kRunFile[] = "arunfile";
inline constexpr char kContextHelp[] = "ahelp";
// XML tools: Tools > XPath Search and the XSLT submenu, View > Web Preview.
inline constexpr char kXPathSearch[] = "aXPathSearch";
inline constexpr char kXsltTransform[] = "aXSLTTransform";
inline constexpr char kXsltTransformNode[] = "aXSLTTransformXNode";
inline constexpr char kXsltRefresh[] = "aXSLTRefresh";
inline constexpr char kWebPreview[] = "aWebPreview";
// Help, the about box and the small pickers.
inline constexpr char kHelpTopics[] = "ahelpTopics";
inline constexpr char kScriptHelp[] = "ascripthelp";
inline constexpr char kOnlineHelp[] = "aonlinehelp";
inline constexpr char kAbout[] = "aAbout";
inline constexpr char kHtmlColors[] = "aHtmlColors";
inline constexpr char kCalendar[] = "aCalendar";
// Printing, export and e-mail.
inline constexpr char kPrinterSetup[] = "aPrinterSetup";
inline constexpr char kPrintPreview[] = "aPrintPreview";
inline constexpr char kPrint[] = "aPrint";
inline constexpr char kExportHtml[] = "aExpHTML";
inline constexpr char kExportRtf[] = "aExpRTF";
inline constexpr char kEmailText[] = "aEmailTxt";
inline constexpr char kEmailAttachment[] = "aEmailAttach";
inline constexpr char kSpellCheck[] = "aSpellCheck";

}  // namespace quodex::gui::cmd
