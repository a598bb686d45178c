#!/usr/bin/env bash
# Prints the processor time each program takes while nobody touches it: both are started
# on a virtual X display (Xvfb) in a scratch project folder, left 3 s to settle, then
# measured over 10 s from /proc. Usage: tools/idle_cpu.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
build=$(cd "$build" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/make_sample" "$work" >/dev/null 2>&1 || true

measure() {  # name, command...
  local name=$1; shift
  (cd "$work" && exec "$@") >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v a="$a" -v b="$b" -v hz="$hz" \
    'BEGIN { printf "%s: %.2f %% of a processor idle over 10 s\n", n, (b - a) * 100.0 / hz / 10 }'
}

if [ -z "${QV_IDLE_INNER:-}" ]; then
  QV_IDLE_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
measure editor "$build/apps/editor"
measure sprite "$build/apps/sprite" 1366687762 124 100 140 140
