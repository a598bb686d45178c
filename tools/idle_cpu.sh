#!/usr/bin/env bash
# Prints the processor time each program takes while nobody touches it: both are started
# on a virtual X display (Xvfb) in a scratch project folder, left 3 s to settle, then
# measured over 10 s from /proc. With openbox and xdotool installed it also measures the
# editor left alone after the object editor was opened from its menu and windows were
# moved by the window manager (the object editor by the program, the field window by a
# caption drag). Usage: tools/idle_cpu.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
build=$(cd "$build" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/make_sample" "$work" >/dev/null 2>&1 || true

report() {  # name, process id: its processor time over the next 10 s
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$2/stat")
  sleep 10
  b=$(awk '{print $14 + $15}' "/proc/$2/stat")
  awk -v n="$1" -v a="$a" -v b="$b" -v hz="$hz" \
    'BEGIN { printf "%s: %.2f %% of a processor idle over 10 s\n", n, (b - a) * 100.0 / hz / 10 }'
}

measure() {  # name, command...
  local name=$1; shift
  (cd "$work" && exec "$@") >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  report "$name" "$pid"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The editor's mapped window with this exact title; prints its id.
editor_window() {
  local w
  for _ in $(seq 25); do
    for w in $(xdotool search --onlyvisible --classname editor 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# Drags a window by its caption, 100 pixels right and 60 down, as a person would.
drag_caption() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 40)) $((Y + 8)) mousedown 1
  sleep 0.3
  for i in $(seq 20); do xdotool mousemove $((X + 40 + i * 5)) $((Y + 8 + i * 3)); sleep 0.05; done
  xdotool mouseup 1
}

measure_after_move() {
  openbox >/dev/null 2>&1 &
  local wm=$!
  sleep 1
  (cd "$work" && exec "$build/apps/editor") >/dev/null 2>&1 &
  local pid=$!
  local ok=1 objed field
  editor_window "게임 마당" >/dev/null || ok=0
  sleep 3
  xdotool mousemove 87 32 click 1    # the "에디터" menu of the main strip
  sleep 1
  xdotool mousemove 110 68 click 1   # its "오브젝트 에디터"
  objed=$(editor_window "오브젝트 에디터") || ok=0
  field=$(editor_window "게임 마당") || ok=0
  if [ "$ok" = 1 ]; then
    xdotool windowmove "$objed" 300 300
    sleep 1
    drag_caption "$field"
    sleep 3
    xdotool getwindowgeometry "$objed" | grep -q "Position: 300,300 " || ok=0
    xdotool getwindowgeometry "$field" | grep -q "Position: 0,83 " && ok=0
  fi
  if [ "$ok" = 1 ]; then
    report "editor after a window move, object editor open" "$pid"
  else
    echo "editor after a window move, object editor open: not measured (the object editor did not open or a window did not move)"
  fi
  kill "$pid" "$wm" 2>/dev/null || true
  wait "$pid" "$wm" 2>/dev/null || true
}

if [ -z "${QV_IDLE_INNER:-}" ]; then
  QV_IDLE_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
measure editor "$build/apps/editor"
measure sprite "$build/apps/sprite" 1366687762 124 100 140 140
if command -v openbox >/dev/null && command -v xdotool >/dev/null; then
  measure_after_move
else
  echo "editor after a window move, object editor open: not measured (needs openbox and xdotool)"
fi
