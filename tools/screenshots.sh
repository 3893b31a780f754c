#!/usr/bin/env bash
# Drives the real program under Xvfb with xdotool through a fixed session
# (placing, wiring, values, solving, the truth table, deleting, unlinking,
# New, Save, Open, help) and saves a grab of the screen after every step.
#   bash tools/screenshots.sh OUT_DIR [PROGRAM]
# PROGRAM defaults to build/src/app/logikon. Two runs of the same program
# give the same pictures, so two folders compare with `cmp`: a change that
# should not show (a restructuring) leaves every picture as it was. No step
# waits a fixed time for the program: each waits until the screen shows the
# step's effect and holds still (see shot). Needs xvfb-run, openbox, xdotool,
# xprop and ImageMagick.
set -euo pipefail
out="$(realpath -m "${1:?usage: tools/screenshots.sh OUT_DIR [PROGRAM]}")"
program="$(realpath "${2:-$(dirname "$0")/../build/src/app/logikon}")"
if [ -z "${LOGIKON_SHOTS_INNER:-}" ]; then
  mkdir -p "$out"
  rm -f "$out"/*.png
  LOGIKON_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$out" "$program"
fi

# A fixed folder, because the file dialogs show its path.
work=/tmp/logikon-shots
rm -rf "$work"
mkdir -p "$work"
trap 'kill "${app_pid:-0}" "${wm_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/files"
chmod 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8

openbox >/dev/null 2>&1 &
wm_pid=$!

# Every wait below is on a condition of the screen, bounded so that a step
# that never shows what it waits for still ends (and its picture says so).
grabs=0
grab() { # -> file: one picture of the whole screen
  grabs=$((grabs + 1))
  import -window root -define png:exclude-chunks=date,time,tIME "$work/grab-$((grabs % 4)).png"
  echo "$work/grab-$((grabs % 4)).png"
}
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do :; done

n=0
last="$work/none.png"
: >"$last"
keep() { # grab name: the picture of step n
  n=$((n + 1))
  cp "$1" "$(printf '%s/%03d-%s.png' "$out" "$n" "$2")"
  cp "$1" "$work/last.png"
  last="$work/last.png"
}
# Waits until the screen shows something other than the last picture (at
# most about 20 grabs), then until two grabs in a row agree, and keeps that.
shot() {
  local a b tries=0
  a=$(grab)
  while cmp -s "$a" "$last" && [ $tries -lt 20 ]; do a=$(grab); tries=$((tries + 1)); done
  settle "$a" "$1"
}
# The same for a step that leaves the screen as it was.
shot_same() { settle "$(grab)" "$1"; }
settle() { # first-grab name
  local a=$1 b tries=0
  b=$(grab)
  while ! cmp -s "$a" "$b" && [ $tries -lt 40 ]; do a=$b; b=$(grab); tries=$((tries + 1)); done
  keep "$b" "$2"
}
# A step that leaves a text field with the keyboard: its cursor blinks, so
# the screen takes two pictures in turn. Grabs at spread intervals until it
# has seen both (or one only, five times), and keeps the darker: the one with
# the cursor shown.
shot_text() {
  local a b seen=() tries=0 f pause
  a=$(grab)
  while cmp -s "$a" "$last" && [ $tries -lt 20 ]; do a=$(grab); tries=$((tries + 1)); done
  cp "$a" "$work/text-0.png"
  seen=("$work/text-0.png")
  for pause in 0.25 0.5 0.75 1; do
    # The pause spreads the grabs over the cursor's phases; it waits for
    # nothing of the program's.
    sleep "$pause"
    b=$(grab)
    for f in "${seen[@]}"; do cmp -s "$f" "$b" && continue 2; done
    cp "$b" "$work/text-${#seen[@]}.png"
    seen+=("$work/text-${#seen[@]}.png")
    [ ${#seen[@]} -eq 2 ] && break
  done
  if [ ${#seen[@]} -eq 2 ]; then
    local m0 m1
    m0=$(/usr/bin/convert "${seen[0]}" -colorspace gray -format '%[fx:mean]' info:)
    m1=$(/usr/bin/convert "${seen[1]}" -colorspace gray -format '%[fx:mean]' info:)
    if awk "BEGIN { exit !($m1 < $m0) }"; then keep "${seen[1]}" "$1"; else keep "${seen[0]}" "$1"; fi
  else
    keep "${seen[0]}" "$1"
  fi
}

# The canvas is at (320, 88), 1536 x 648 on screen: 4 x 4 cells of 384 x 162.
CX0=320 CY0=88 CW=384 CH=162
cell() { # column row dx dy -> absolute point; dx, dy in -1..1 of half a cell
  local c=$1 r=$2 dx=${3:-0} dy=${4:-0}
  echo "$((CX0 + c * CW + CW / 2 + dx * CW / 2)) $((CY0 + r * CH + CH / 2 + dy * CH / 2))"
}
move() { xdotool mousemove "$1" "$2"; }
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
# The editor takes a press at the port the last pointer move found, so a
# drag moves onto each end and waits until the program has drawn that move
# (the port circled; at most a few grabs where nothing shows) before it
# presses or releases.
hover() { # x y
  local a tries=0
  grab >/dev/null
  cp "$work/grab-$((grabs % 4)).png" "$work/before-move.png"
  xdotool mousemove "$1" "$2"
  a=$(grab)
  while cmp -s "$a" "$work/before-move.png" && [ $tries -lt 4 ]; do a=$(grab); tries=$((tries + 1)); done
}
drag() { # x1 y1 x2 y2
  hover "$1" "$2"
  xdotool mousedown 1 mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
  hover "$3" "$4"
  xdotool mouseup 1
}
key() { xdotool key --clearmodifiers "$@"; }
# Palette pictures on screen.
declare -A PAL=([NOT]="152 146" [AND]="152 227" [OR]="152 308" [XOR]="152 389" [XNOR]="152 470"
  [NAND]="152 551" [NOR]="152 632" [W]="105 714" [X]="202 714" [Y]="105 768" [Z]="202 768" [OUT]="163 827")
tool() { click ${PAL[$1]}; }
# Toolbar buttons on screen.
declare -A TB=([new]="20 57" [open]="53 57" [save]="84 57" [solve]="127 57" [table]="158 57"
  [all]="198 57" [values]="239 57" [link]="285 57" [unlink]="318 57" [delete]="357 57" [help]="405 57")
button() { click ${TB[$1]}; }
# A press on the window's background gives the canvas the keyboard again.
refocus() { click 1000 752; }

# Files the Open dialog lists carry a fixed time, so that its list looks the same in every run.
fix_times() { touch -d '2024-01-01 12:00:00' "$work"/files/* "$work/files"; }

cd "$work/files"
fix_times
"$program" >/dev/null 2>&1 &
app_pid=$!
xdotool search --sync --onlyvisible --name 'ΕΥΡΕΣΗ ΛΟΓΙΚΩΝ' >/dev/null
shot start
# The menu bar's titles, found on the screen (the gaps between them are wider
# than those between words): ΑΡΧΕΙΟ, ΕΠΕΞΕΡΓΑΣΙΑ, ΠΡΟΣΘΗΚΗ, ΔΙΑΓΡΑΦΗ, ΕΚΤΕΛΕΣΗ,
# HELP in this order; a menu added to the bar goes into MENU_NAMES.
MENU_NAMES=(file edit add delete run help)
declare -A MENU=()
i=0
while read -r from to; do
  [ $i -lt ${#MENU_NAMES[@]} ] && MENU[${MENU_NAMES[$i]}]="$(( (from + to) / 2 )) 27"
  i=$((i + 1))
done < <(/usr/bin/convert "$last" -crop 1000x16+0+19 +repage -colorspace gray -negate -threshold 40% \
  -scale 1000x1! -threshold 0 txt:- |
  awk -F'[,: ]+' 'NR > 1 && /#FFFFFF|gray\(255\)|white/ {
    if (start == "" || $1 - last >= 8) { if (start != "") print start, last; start = $1 }
    last = $1 } END { if (start != "") print start, last }')
[ ${#MENU[@]} -eq ${#MENU_NAMES[@]} ] || { echo "screenshots: the menu bar shows $i titles" >&2; exit 1; }
menu() { click ${MENU[$1]}; }
move 1000 900; shot_same idle

# Placing: each tool chosen from the palette, the ghost under the pointer, a press places.
tool X; shot tool-x
move $(cell 0 0); shot ghost-x
click $(cell 0 0); shot place-x
tool Y; click $(cell 0 1); shot place-y
tool W; click $(cell 0 2); shot place-w
tool Z; click $(cell 0 3); shot place-z
tool AND; move $(cell 1 0 -1 0); shot ghost-and
click $(cell 1 0); shot place-and
tool OR; click $(cell 1 1); shot place-or
tool NOT; click $(cell 1 2); shot place-not
tool XOR; click $(cell 2 1); shot place-xor
tool NAND; click $(cell 2 2); shot place-nand
tool NOR; click $(cell 2 3); shot place-nor
tool XNOR; click $(cell 1 3); shot place-xnor
tool OUT; click $(cell 3 0); shot place-out1
click $(cell 3 1); shot place-out2
click $(cell 3 2); shot place-out3
click $(cell 3 3); shot place-out4
# A place already taken, and the corners of a cell.
tool AND; click $(cell 1 0); shot place-taken
tool NOT; click $(cell 2 0 -1 -1); shot place-corner-tl
click $(cell 2 0 1 1); shot place-corner-br
# The G key walks the palette.
move 1000 400
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13; do key g; shot "g-key-$i"; done
# The menu ΠΡΟΣΘΗΚΗ.
menu add; shot add-menu
key Escape; refocus; shot add-menu-closed

# Wiring: L, then drags from output ports to input ports.
key l; shot link-mode
X_OUT="563 169"; Y_OUT="563 331"; W_OUT="563 493"; Z_OUT="563 655"
AND_IN1="827 156"; AND_IN2="827 182"; AND_OUT="973 169"
OR_IN1="827 318"; OR_IN2="827 344"; OR_OUT="973 331"
OUT1_IN="1625 169"; OUT2_IN="1625 331"
hover $X_OUT; xdotool mousedown 1 mousemove 700 160; shot link-drag-band
hover $AND_IN1; shot link-drag-over-port
xdotool mouseup 1; shot_same link-x-and
drag $Y_OUT $AND_IN2; shot link-y-and
drag $AND_OUT $OUT1_IN; shot link-and-out1
drag $W_OUT $OR_IN1; shot link-w-or
drag $Z_OUT $OR_IN2; shot link-z-or
# A wrong link (output to output) and a taken port.
drag $X_OUT $Y_OUT; shot link-wrong
key Return; shot link-wrong-closed
drag $Z_OUT $AND_IN1; shot link-taken
key Return; shot link-taken-closed
drag 700 600 800 620; shot link-nothing

# Values: a right press on a variable, the 0/1 chooser.
click $(cell 0 0) 3; shot value-x-dialog
key Down; shot value-x-one
key Return; shot value-x-set
click $(cell 0 1) 3; shot value-y-dialog
key Escape; shot value-y-cancelled
# Through the menu ΠΡΟΣΘΗΚΗ → ΔΥΑΔΙΚΗ ΤΙΜΗ Y.
menu add; shot add-menu-values
# Down 15 times: the twelve kinds, then W, X, Y.
key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down; shot add-menu-values-item
key Return; shot value-menu-dialog
key Down Return; shot value-menu-set

# Solving.
key ctrl+Return; shot solve
button values; shot show-values-on
button values; shot show-values-off
button all; shot show-all-off
button solve; shot solve-outputs-only
button all; shot show-all-on
button solve; shot solve-again
menu run; shot run-menu
key Escape; refocus; shot run-menu-closed

# The truth table.
button table; shot truth-table
key Escape; shot truth-table-closed

# Deleting: Delete, a press on an element, the question.
key Delete; shot delete-mode
click $(cell 1 2); shot delete-question
key Escape; shot delete-refused
click $(cell 1 2); shot delete-question-again
key Return; shot delete-not
click $(cell 1 0); shot delete-and-question
key Return; shot delete-and
click 1000 560; shot delete-empty
button solve; shot solve-after-delete
key Return; refocus; shot solve-after-delete-answered

# Relinking, then unlinking.
key l
tool AND; click $(cell 1 0); shot replace-and
key l; drag $X_OUT $AND_IN1; drag $Y_OUT $AND_IN2; drag $AND_OUT $OUT1_IN; shot relinked
key ctrl+Delete; shot unlink-mode
drag $W_OUT $OR_IN1; shot unlink-w-or
drag $W_OUT $OR_IN1; shot unlink-again
drag $Y_OUT $AND_IN2; shot unlink-y-and
button solve; shot solve-after-unlink
key Return; refocus; shot solve-after-unlink-answered
button unlink; shot_same unlink-button
button link; shot link-button
drag $Y_OUT $AND_IN2; shot relink-y
button solve; shot solved-to-save
key Return; refocus; shot solved-to-save-answered

# Saving.
key ctrl+s; shot_text save-dialog
xdotool type --delay 50 circuit1; shot_text save-name
key Return; shot saved
fix_times

# New: the question about the unsaved work.
tool OR; click $(cell 2 0); shot changed-again
key ctrl+n; shot new-question
key Escape; shot new-question-cancelled
button new; shot new-question-again
key Greek_chi; shot new-no
key Tab; shot new-tab
key Return; shot_same new-done
tool X; click $(cell 0 0); shot new-place

# Opening.
key ctrl+o; shot open-question
key Greek_chi; shot_text open-dialog
xdotool type --delay 50 circuit1; shot_text open-name
key Return; shot opened
button solve; shot opened-solved
key Return; refocus; shot opened-solved-answered
button table; shot opened-table
key Escape; shot opened-table-closed
button open; shot_text open-again
key Escape; shot open-cancelled
# A file that is not there.
button open; xdotool type --delay 50 nothing; key Return; shot open-missing
key Return; shot open-missing-closed

# Help and About.
button help; shot help
key Escape; refocus; shot help-closed
menu help; shot help-menu
key Down Down Return; shot about
key Return; refocus; shot about-closed
menu file; shot file-menu
key Escape; refocus; shot file-menu-closed
menu delete; shot delete-menu
key Escape; refocus; shot delete-menu-closed
# The last steps: the G key once more, a ghost over a taken cell.
key g; move $(cell 0 0); shot last-ghost
key g; key g; move $(cell 3 3); shot last-ghost-2
