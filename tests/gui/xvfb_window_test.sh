#!/usr/bin/env bash
# The real program on a virtual X server, read the way the window system shows it: the title
# bar's text (_NET_WM_NAME) as documents come and go, the window's icon, the order of the menu
# bar (an open menu's window is named after its menu; Left walks the bar backwards), and Enter
# in the replace question, checked through the file saved afterwards, a script macro played
# from the menu, its input box answered by typing, a VBScript macro opening the FTP transfer
# dialog with its title, the View menu's Toolbars sub-menu and the help window.
# Usage: xvfb_window_test.sh PATH/TO/quodex
set -u

program=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
failures=0

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs "$@" until it succeeds; gives up after about ten seconds.
wait_until() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The server picks a free display number itself and writes it to descriptor 3.
# -noreset: the server must not reset when a probing client (xdpyinfo) leaves, or the program may
# meet it mid-reset and find no display.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
wait_until xdpyinfo >/dev/null 2>&1 || { echo "no answer from $DISPLAY"; exit 1; }

mkdir "$work/home"
printf 'x\r\n' >"$work/small.txt"
chmod 444 "$work/small.txt"
printf 'a foo b foo\r\n' >"$work/replace.txt"

QUODEX_HOME="$work/home" "$program" "$work/small.txt" >"$work/quodex.log" 2>&1 &
app_pid=$!

main_window() {
    xdotool search --onlyvisible --pid "$app_pid" --name 'small|Quodex' 2>/dev/null | head -1
}
has_window() {
    [ -n "$(main_window)" ]
}
wait_until has_window || { echo "no window"; cat "$work/quodex.log"; exit 1; }
wid=$(main_window)

shown_title() {
    xprop -id "$wid" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}
title_is() {
    [ "$(shown_title)" = "$1" ]
}
expect_title() {
    wait_until title_is "$1" || fail "title bar shows \"$(shown_title)\", expected \"$1\""
}

# The program's title, exactly, as documents come and go.
expect_title "small.txt (ReadOnly)"
xprop -id "$wid" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' || fail "no window icon"
xdotool windowfocus --sync "$wid"
xdotool key ctrl+n
expect_title "Quodex - Untitled"
xdotool key ctrl+Tab
expect_title "small.txt (ReadOnly)"

# The names of the program's open windows other than the main window, one a line.
other_windows() {
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [ "$w" != "$wid" ] && xdotool getwindowname "$w"
    done
}
# Waits until exactly one other window is open and it is named $1.
only_open() {
    [ "$(other_windows)" = "$1" ]
}

# The menu bar: Alt+F opens File; Left goes to the menu before it, from File round to Help.
xdotool key alt+f
wait_until only_open "File" || fail "Alt+F opened \"$(other_windows)\", not File"
menus=""
current="File"
for _ in $(seq 12); do
    xdotool key Left
    wait_until eval '[ "$(other_windows | wc -l)" = 1 ] && [ "$(other_windows)" != "$current" ]' ||
        break
    current=$(other_windows)
    [ "$current" = "File" ] && break
    menus="$current $menus"
done
menus="File ${menus% }"
xdotool key Escape Escape
wait_until only_open "" || fail "a menu stayed open: $(other_windows)"
xdotool windowfocus --sync "$wid"
[ "$current" = "File" ] && [ "$menus" = "File Edit Search View Project Tools Action Help" ] ||
    fail "menu bar reads \"$menus\", expected \"File Edit Search View Project Tools Action Help\""

# Enter in the replace question answers "&Yes": the first "foo" is replaced and the second
# question comes; Escape cancels it; the save keeps only the first replacement.
xdotool key ctrl+o
wait_until only_open "Open File" || fail "Ctrl+O opened \"$(other_windows)\""
xdotool type --delay 20 "$work/replace.txt"
xdotool key Return
expect_title "replace.txt"
# Without a window manager nothing gives the focus back to the main window.
xdotool windowfocus --sync "$wid"
xdotool key ctrl+r
wait_until only_open "Replace text" || fail "Ctrl+R opened \"$(other_windows)\""
xdotool type --delay 20 "foo"
xdotool key Tab
xdotool type --delay 20 "x"
xdotool key Return
wait_until only_open "Confirm replace" || fail "no replace question: \"$(other_windows)\""
xdotool key Return
wait_until only_open "Confirm replace" || fail "no second question after Enter"
xdotool key Escape
wait_until only_open "" || fail "the question stayed: \"$(other_windows)\""
xdotool windowfocus --sync "$wid"
xdotool key ctrl+s
saved_is() {
    [ "$(cat "$work/replace.txt")" = $'a x b foo\r' ]
}
wait_until saved_is || fail "saved \"$(cat -A "$work/replace.txt")\", expected \"a x b foo^M\$\""

# Tools > Script Macros > Play: the macro's input box is a real window; what is typed in it
# reaches the macro, which writes it into the current document and saves it.
cat >"$work/ask.js" <<'MACRO'
function Run(arg) {
    var name = InputBox("Macro question", "Your name:", "");
    CurrentFile.Text = "name " + name;
    Save();
}
MACRO
printf 'x\r\n' >"$work/macro.txt"
xdotool windowfocus --sync "$wid"
xdotool key ctrl+o
wait_until only_open "Open File" || fail "Ctrl+O opened \"$(other_windows)\""
xdotool type --delay 20 "$work/macro.txt"
xdotool key Return
expect_title "macro.txt"
xdotool windowfocus --sync "$wid"
xdotool key alt+t
wait_until only_open "Tools" || fail "Alt+T opened \"$(other_windows)\", not Tools"
# Down through the Tools menu until Right opens the Script Macros sub-menu.
script_menu_open() {
    other_windows | grep -qx "Script Macros"
}
for _ in $(seq 6); do
    xdotool key Right
    sleep 0.3
    script_menu_open && break
    xdotool key Left Down
done
wait_until script_menu_open || fail "no Script Macros sub-menu in Tools: \"$(other_windows)\""
xdotool key Down Return
wait_until only_open "Open File" || fail "Play opened \"$(other_windows)\""
xdotool type --delay 20 "$work/ask.js"
xdotool key Return
wait_until only_open "Macro question" || fail "no input box from the macro: \"$(other_windows)\""
xdotool type --delay 20 "Ada"
xdotool key Return
macro_saved() {
    [ "$(cat "$work/macro.txt")" = $'name Ada\r' ]
}
wait_until macro_saved || fail "the macro saved \"$(cat -A "$work/macro.txt")\", expected \"name Ada^M\$\""

# A VBScript macro's FTPOpen runs File > "FTP Open...": the transfer dialog is a window of its
# own with its own title; Escape closes it.
printf 'Sub Run(arg)\r\n    FTPOpen\r\nEnd Sub\r\n' >"$work/ftp.vbs"
xdotool windowfocus --sync "$wid"
xdotool key alt+t
wait_until only_open "Tools" || fail "Alt+T opened \"$(other_windows)\", not Tools"
for _ in $(seq 6); do
    xdotool key Right
    sleep 0.3
    script_menu_open && break
    xdotool key Left Down
done
wait_until script_menu_open || fail "no Script Macros sub-menu in Tools: \"$(other_windows)\""
xdotool key Down Return
wait_until only_open "Open File" || fail "Play opened \"$(other_windows)\""
xdotool type --delay 20 "$work/ftp.vbs"
xdotool key Return
wait_until only_open "FTP Transfer File" || fail "FTPOpen opened \"$(other_windows)\""
xdotool key Escape
wait_until only_open "" || fail "the FTP dialog stayed: \"$(other_windows)\""

# View > Toolbars is a sub-menu of its own; Help > Help Topics opens the help window.
xdotool windowfocus --sync "$wid"
xdotool key alt+v
wait_until only_open "View" || fail "Alt+V opened \"$(other_windows)\", not View"
toolbars_menu_open() {
    other_windows | grep -qx "Toolbars"
}
# Down k times from a fresh View menu, then Right: the sub-menu opens when k reaches it.
for k in $(seq 14); do
    for _ in $(seq "$k"); do xdotool key Down; done
    xdotool key Right
    sleep 0.3
    toolbars_menu_open && break
    xdotool key Escape Escape Escape
    wait_until only_open ""
    xdotool windowfocus --sync "$wid"
    xdotool key alt+v
    wait_until only_open "View"
done
wait_until toolbars_menu_open || fail "no Toolbars sub-menu in View: \"$(other_windows)\""
xdotool key Escape Escape Escape
wait_until only_open "" || fail "a menu stayed open: $(other_windows)"
xdotool windowfocus --sync "$wid"
xdotool key alt+h
wait_until only_open "Help" || fail "Alt+H opened \"$(other_windows)\", not Help"
xdotool key Return
help_open() {
    other_windows | grep -q "^Quodex Help"
}
wait_until help_open || fail "Help Topics opened \"$(other_windows)\", no help window"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "xvfb window test passed"
