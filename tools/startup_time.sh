#!/usr/bin/env bash
# Start-up time of both programs on a virtual X server (Xvfb): each program is launched with
# --timing, which prints once when its first frame reached the screen, and ended as soon as
# that line came. Cold runs start with empty user caches (and with the system's file cache
# dropped when this user may drop it); warm runs share one cache after a first launch.
# Usage: tools/startup_time.sh [build folder] [runs]   (default: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}

. tools/xvfb_sample.sh

# One launch: prints the milliseconds to the first frame ("-" when none came in 30 s).
launch() {
  timed_launch "$2" "first frame shown" "$build/apps/$1" --timing
}

drop_file_cache() {
  sync
  { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null || return 1
}

summary() {
  local name=$1 kind=$2
  shift 2
  local sorted median
  sorted=$(printf '%s\n' "$@" | grep -v '^-$' | sort -n)
  median=$(sed -n "$(( ($(wc -l <<<"$sorted") + 1) / 2 ))p" <<<"$sorted")
  printf '%-7s %-5s runs: %-32s median %s ms, worst %s ms\n' "$name" "$kind" "$*" "${median:--}" \
    "$(tail -1 <<<"$sorted")"
}

dropped="no (not permitted here)"
for program in editor sprite; do
  cold=()
  for i in $(seq "$runs"); do
    cache="$work/cold-$program-$i"
    mkdir -p "$cache"
    drop_file_cache && dropped="yes"
    cold+=("$(launch "$program" "$cache")")
  done
  warm=()
  mkdir -p "$work/warm"
  launch "$program" "$work/warm" >/dev/null
  for i in $(seq "$runs"); do warm+=("$(launch "$program" "$work/warm")"); done
  summary "$program" cold "${cold[@]}"
  summary "$program" warm "${warm[@]}"
done
echo "file cache dropped before cold runs: $dropped"
