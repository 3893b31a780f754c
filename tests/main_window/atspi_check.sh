#!/usr/bin/env bash
# The canvas's accessible names reach the platform: the real program on a
# private X server and session bus, read through AT-SPI as a screen reader
# reads it. Arguments: the logikon executable, the circuit writer.
set -euo pipefail
program=$1
writer=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$writer" "$work/typical.KYK"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"
exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout 60 "$1" "$2" >"$3/program.log" 2>&1 &
  pid=$!
  status=0
  timeout 45 /usr/bin/python3 "$4/atspi_check.py" AND1 X Y OUT1 || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$status" -eq 0 ] || cat "$3/program.log" >&2
  exit "$status"' check "$program" "$work/typical.KYK" "$work" "$here"
