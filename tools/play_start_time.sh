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
  timed_launch "$work/cache" "first game frame shown" "$build/apps/editor" --field field1.mad --play-timing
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
