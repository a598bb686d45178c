#!/usr/bin/env bash
# Prints the processor time test play takes, standing still and walking, with each of the
# full-screen game's ways of drawing (the one the program chooses, the accelerated renderer
# and the processor's own scaling into the window), and the editor's idle time after a window was moved while the object
# editor is open. Everything runs on a virtual X display (Xvfb) with openbox, in a scratch
# copy of the sample project; times are read from /proc over 8 s each.
# Usage: tools/play_cpu.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)

if [ -z "${QV_PLAY_CPU_INNER:-}" ]; then
  for p in xdotool openbox xvfb; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
      echo "needs $p (apt-get install xdotool openbox xvfb)"; exit 1; }
  done
  QV_PLAY_CPU_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
"$build/tools/make_sample" "$work" >/dev/null 2>&1 || true
export SDL_AUDIODRIVER=dummy
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1

# Processor time of a process over 8 s, as a percentage of one core.
cpu_of() {
  local pid=$1 hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 8
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v a="$a" -v b="$b" -v hz="$hz" 'BEGIN { printf "%.1f %%", (b - a) * 100.0 / hz / 8 }'
}

# Starts the editor on the sample's first field; prints its process id.
start_editor() {
  (cd "$work" && exec env "$@" "$build/apps/editor" --field field1.mad) >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 50); do
    xdotool search --onlyvisible --classname editor >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 3  # the splash goes
  echo "$pid"
}

stop_editor() {  # and waits until it is gone (a second copy would refuse to start)
  kill "$1" 2>/dev/null || true
  for _ in $(seq 100); do [ -e "/proc/$1" ] || break; sleep 0.1; done
}

play() {  # renderer name, environment...
  local name=$1; shift
  local pid
  pid=$(start_editor "$@")
  # The field editor's run button (the field window stands below the main strip).
  xdotool mousemove 147 139 click 1
  sleep 4
  local still walking
  still=$(cpu_of "$pid")
  xdotool keydown Right
  walking=$(cpu_of "$pid")
  xdotool keyup Right
  echo "test play, $name renderer: standing $still, walking $walking"
  stop_editor "$pid"
}

play "chosen" QV_PLAY_RENDERER=
play "accelerated" QV_PLAY_RENDERER=accelerated
play "software" QV_PLAY_RENDERER=software

# The idle editor after its field window was moved, with the object editor open.
pid=$(start_editor QV_PLAY_RENDERER=)
xdotool mousemove 87 32 click 1    # the "에디터" menu
sleep 1
xdotool mousemove 110 68 click 1   # its "오브젝트 에디터"
sleep 3
for w in $(xdotool search --onlyvisible --classname editor); do  # the field window, below the strip
  xdotool getwindowgeometry "$w" | grep -q "Position: 0,83 " && xdotool windowmove "$w" 40 200
done
sleep 3
echo "idle editor after a move with the object editor open: $(cpu_of "$pid")"
stop_editor "$pid"
