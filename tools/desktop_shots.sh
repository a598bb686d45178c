#!/usr/bin/env bash
# Screenshots of both programs on one X desktop (a virtual one, Xvfb), with no window
# manager and, when it can be installed, with openbox: the authoring program's main strip
# and the sprite tool's windows as separate native windows, the sprite tool's editor moved
# over the main strip by the desktop (the program follows), then the main strip raised
# over it. Usage: tools/desktop_shots.sh OUTPUT_FOLDER [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)
build=$(cd "${2:-build}" && pwd)

need=(xdotool imagemagick xvfb)
optional=(openbox)
missing=()
for p in "${need[@]}" "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null || true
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

# Waits until a window with this exact name is mapped; prints its id.
window_named() {
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# The widest mapped window of a program (the sprite tool's editor dialog); prints its id.
widest_of_class() {
  for _ in $(seq 50); do
    best="" bw=0
    for id in $(xdotool search --onlyvisible --classname "$1" 2>/dev/null || true); do
      w=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
      if [ -n "$w" ] && [ "$w" -gt "$bw" ]; then best=$id bw=$w; fi
    done
    [ -n "$best" ] && [ "$bw" -gt 700 ] && { echo "$best"; return 0; }
    sleep 0.2
  done
  return 1
}

shoot() {  # display, wm name
  local d=$1 wm=$2
  export DISPLAY=$d
  if [ "$wm" != none ]; then
    "$wm" >/dev/null 2>&1 & pids+=($!)
    sleep 1
  fi
  (cd "$work" && exec "$build/apps/editor") >/dev/null 2>&1 & pids+=($!)
  local strip
  strip=$(window_named "Quorvane    Ver 1.2")
  sleep 3  # the splash goes
  (cd "$work" && exec "$build/apps/sprite" 1366687762 124 100 140 140) >/dev/null 2>&1 & pids+=($!)
  local editor
  editor=$(widest_of_class sprite)
  sleep 2
  import -window root "$out/desktop-$wm-1-both.png"
  xdotool windowmove "$editor" 200 40
  sleep 1
  import -window root "$out/desktop-$wm-2-sprite-over-strip.png"
  if [ "$wm" != none ]; then xdotool windowactivate "$strip" 2>/dev/null || xdotool windowraise "$strip"
  else xdotool windowraise "$strip"; fi
  sleep 1
  import -window root "$out/desktop-$wm-3-strip-over-sprite.png"
  echo "$wm: main strip $(xdotool getwindowgeometry "$strip" | tr '\n' ' ')"
  echo "$wm: sprite editor $(xdotool getwindowgeometry "$editor" | tr '\n' ' ')"
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  pids=()
}

run_on_xvfb() {  # display number, wm
  Xvfb ":$1" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & local x=$!
  sleep 1
  shoot ":$1" "$2"
  kill "$x" 2>/dev/null || true
  wait "$x" 2>/dev/null || true
}

[ -n "${QV_ONLY_WM:-}" ] || run_on_xvfb 71 none
if command -v openbox >/dev/null; then run_on_xvfb 72 openbox; else echo "openbox: not available"; fi
ls "$out"/desktop-*.png
