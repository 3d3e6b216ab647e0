#!/bin/bash
# End-to-end run of the real desktop program under a virtual X server:
#   1. the first start without a profile says so (message 219), shows the logo until it is
#      closed and opens the observation dialog by itself;
#   2. a date typed there, locked and applied; Ctrl+F5 draws the zenith chart, and the
#      chart area of the window's screenshot equals, pel for pel, the chart
#      `vespra chart` renders for the same instant, place and size;
#   3. F3 and Yes write VESPRA.INI; the next start reads it (no observation dialog).
# Usage: e2e_first_run.sh VESPRA_PROGRAM ARTEFACT_DIR
# The screenshots stay in ARTEFACT_DIR when a step fails.
set -u
program=$1
artefacts=$2
if [ -z "${VESPRA_E2E_INNER:-}" ]; then
  rm -rf "$artefacts"
  mkdir -p "$artefacts"
  export VESPRA_E2E_INNER=1
  # -noreset: by default the server resets whenever its last client leaves (each xdotool,
  # import and program run here is one), and a client connecting during that reset is
  # dropped ("could not connect to display").
  xvfb-run -a -s "-screen 0 1100x820x24 -nolisten tcp -noreset" "$0" "$program" "$artefacts"
  status=$?
  if [ $status -eq 0 ] && [ -z "${VESPRA_KEEP_SCREENSHOTS:-}" ]; then rm -rf "$artefacts"; fi
  [ $status -ne 0 ] && echo "screenshots kept in $artefacts" >&2
  exit $status
fi

work="$artefacts/work"
mkdir -p "$work" "$artefacts/config"
export XDG_CONFIG_HOME="$artefacts/config"
export XDG_RUNTIME_DIR="$artefacts/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
pid=0
fail() {
  echo "FAILED: $*" >&2
  import -window root "$artefacts/failure.png" 2>/dev/null
  [ $pid -ne 0 ] && kill $pid 2>/dev/null
  exit 1
}
# Waits up to $2 seconds for a visible window whose name matches $1; prints its id.
wait_window() {
  local i
  for i in $(seq 1 $(( $2 * 10 ))); do
    local w
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    if [ -n "$w" ]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  return 1
}
main_window() { xdotool search --onlyvisible --class vespra 2>/dev/null | while read -r w; do
    case "$(xdotool getwindowname "$w")" in "Observation Time and Place"|"Product information") ;; *) echo "$w" ;; esac
    done | head -1; }
key() { xdotool windowfocus --sync "$1" 2>/dev/null; shift; xdotool key --clearmodifiers "$@"; sleep 0.3; }

# 1. First start: message 219 says there is no profile yet (OK), the logo (product
#    information) waits until it is closed, then the observation dialog opens by itself.
"$program" --data "$work" >"$artefacts/run1.log" 2>&1 &
pid=$!
box=$(wait_window "VESPRA - Error Information" 20) || fail "no message 219 at the first start"
sleep 0.3
import -window root "$artefacts/0-no-profile-message.png"
key "$box" Return
logo=$(wait_window "Product information" 20) || fail "no logo at the first start"
sleep 0.5
import -window root "$artefacts/0-logo.png"
key "$logo" Escape
dialog=$(wait_window "Observation Time and Place" 20) || fail "no observation dialog at the first start"
sleep 0.5
import -window root "$artefacts/1-observation-dialog.png"

# 2. 15 January 2024, 22:00:00, locked; Apply (Enter), Dismiss (Esc).
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "2024"; xdotool key Tab; xdotool type "1"; xdotool key Tab; xdotool type "15"
xdotool key Tab; xdotool type "22"; xdotool key Tab; xdotool type "0"; xdotool key Tab; xdotool type "0"
key "$dialog" alt+l
key "$dialog" Return
key "$dialog" Escape
sleep 0.5
xdotool search --onlyvisible --name "Observation Time and Place" >/dev/null 2>&1 && fail "the dialog did not close"
win=$(main_window)
[ -n "$win" ] || fail "no main window"
title=$(xdotool getwindowname "$win")
case "$title" in *"15 January 2024, 22:0:0 Hours"*) ;; *) fail "title after Apply: '$title'" ;; esac

key "$win" ctrl+F5
for i in $(seq 1 100); do
  title=$(xdotool getwindowname "$win")
  case "$title" in "Sky chart for:"*) break ;; esac
  sleep 0.1
done
case "$title" in "Sky chart for:"*) ;; *) fail "no chart title after Ctrl+F5: '$title'" ;; esac
sleep 0.3
import -window "$win" "$artefacts/2-zenith-window.png"

# The chart area: below the menu bar, the first row whose left pel is the background colour.
eval "$(xdotool getwindowgeometry --shell "$win")"
top=$(convert "$artefacts/2-zenith-window.png" -crop 1x200+2+0 +repage txt:- |
      awk -F'[ ,:]+' '/#000080/ { print $2; exit }')
[ -n "$top" ] || fail "no chart area found in the screenshot"
chart_h=$((HEIGHT - top))
convert "$artefacts/2-zenith-window.png" -crop "${WIDTH}x${chart_h}+0+${top}" +repage "$artefacts/2-chart-area.png"
"$program" chart --quiet --data "$work" --date 2024-01-15 --time 22:00:00 --zenith --fit y \
  --size "${WIDTH}x${chart_h}" --output "$artefacts/2-engine.png" || fail "vespra chart failed"
diff_pels=$(compare -metric AE "$artefacts/2-chart-area.png" "$artefacts/2-engine.png" null: 2>&1)
[ "$diff_pels" = "0" ] || fail "the window's chart differs from the engine's in $diff_pels pels (${WIDTH}x${chart_h})"

# Ctrl+Ins copies the chart to the clipboard: read back through the X clipboard, it is
# the engine's chart, pel for pel.
key "$win" ctrl+Insert
clip_ok=""
for i in $(seq 1 30); do
  if xclip -selection clipboard -t image/png -o >"$artefacts/2-clipboard.png" 2>/dev/null &&
     [ -s "$artefacts/2-clipboard.png" ]; then clip_ok=1; break; fi
  sleep 0.1
done
[ -n "$clip_ok" ] || fail "Ctrl+Ins left no image on the clipboard"
clip_pels=$(compare -metric AE "$artefacts/2-clipboard.png" "$artefacts/2-engine.png" null: 2>&1)
[ "$clip_pels" = "0" ] || fail "the clipboard's chart differs from the engine's: $clip_pels"

# 3. F3, Yes: the settings are saved and the program ends.
[ -e "$work/VESPRA.INI" ] && fail "VESPRA.INI exists before the exit question"
key "$win" F3
question=$(wait_window "Exit from VESPRA" 5) || fail "no exit question"
import -window root "$artefacts/3-exit-question.png"
key "$question" Return
for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the program did not end after Yes"
wait $pid
status=$?
pid=0
[ $status -eq 0 ] || fail "the program ended with status $status after Yes (see run1.log)"
[ -s "$work/VESPRA.INI" ] || fail "Yes did not write VESPRA.INI"

# The next start reads the profile: no observation dialog, the date stays locked.
"$program" --data "$work" >"$artefacts/run2.log" 2>&1 &
pid=$!
sleep 0.3
win=$(wait_window "." 20 >/dev/null; main_window)
[ -n "$win" ] || fail "no main window at the second start"
sleep 1.5
xdotool search --onlyvisible --name "Observation Time and Place" >/dev/null 2>&1 &&
  fail "the observation dialog opened although a profile exists"
import -window root "$artefacts/4-second-start.png"
kill $pid
wait $pid 2>/dev/null
echo "desktop end-to-end run passed"
exit 0
