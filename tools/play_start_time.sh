#!/usr/bin/env bash
# Test play's start on the sdl host on a virtual X server (Xvfb), with the renderer a person
# gets: the editor opens the sample's first field, gives Run once it stands and prints the
# milliseconds from Run to the first game frame on the screen (--play-timing); each run is
# one launch. The system's file cache is dropped before each run only when asked (--cold),
# and only where this user may drop it.
# Usage: tools/play_start_time.sh [--cold] [build folder] [runs]   (default: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
cold=no
if [ "${1:-}" = "--cold" ]; then
  cold=yes
  shift
fi
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}

. tools/xvfb_sample.sh

dropped="not asked"
drop_file_cache() {
  sync
  if { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then dropped=yes; else dropped="no (not permitted here)"; fi
}

# One launch: prints the milliseconds from Run to the first game frame ("-" when none came
# in 30 s).
launch() {
  local log="$work/log"
  : >"$log"
  (cd "$work/project" && XDG_CACHE_HOME="$work/cache" exec "$build/apps/editor" --field field1.mad --play-timing \
    2>"$log" >/dev/null) &
  local pid=$! ms="-"
  for _ in $(seq 300); do
    if line=$(grep -m1 "first game frame shown" "$log" 2>/dev/null); then
      ms=$(sed -E 's/.* ([0-9]+) ms .*/\1/' <<<"$line")
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$ms"
}

times=()
launch >/dev/null  # a first launch fills the user caches
for _ in $(seq "$runs"); do
  [ "$cold" = yes ] && drop_file_cache
  times+=("$(launch)")
done
sorted=$(printf '%s\n' "${times[@]}" | grep -v '^-$' | sort -n || true)
median=$(sed -n "$(( ($(wc -l <<<"$sorted") + 1) / 2 ))p" <<<"$sorted")
printf 'Run to first game frame, runs: %s  median %s ms, worst %s ms\n' "${times[*]}" "${median:--}" \
  "$(tail -1 <<<"$sorted")"
echo "file cache dropped before each run: $dropped"
