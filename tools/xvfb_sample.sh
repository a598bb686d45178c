# Sourced by the timing scripts: installs Xvfb when missing, writes the sample project into
# "$work/project" with "$build/tools/make_sample", starts a virtual X server on a free
# display and exports DISPLAY for the programs. Needs $build; sets $work (removed, with
# the server stopped, when the calling script exits).
if ! command -v Xvfb >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq xvfb >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/project"
"$build/tools/make_sample" "$work/project" >/dev/null
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# One launch in the sample project with the user caches in CACHE: prints the milliseconds
# that the program's first log line holding PATTERN names ("-" when none came in 30 s),
# then ends the program. Usage: timed_launch CACHE PATTERN PROGRAM [ARGUMENTS...]
timed_launch() {
  local cache=$1 pattern=$2 log="$work/log"
  shift 2
  : >"$log"
  (cd "$work/project" && XDG_CACHE_HOME="$cache" exec "$@" 2>"$log" >/dev/null) &
  local pid=$! ms="-" line
  for _ in $(seq 300); do
    if line=$(grep -m1 "$pattern" "$log" 2>/dev/null); then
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
