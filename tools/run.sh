#!/usr/bin/env bash
# Builds the programs and starts the authoring program on the sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
project="$PWD/build/sample-project"
mkdir -p "$project"
build/tools/make_sample "$project" || echo "some sample files could not be made"
if [ -x build/apps/editor ]; then
  cd "$project" && exec "$OLDPWD/build/apps/editor" --field field1.mad "$@"
elif [ -x build/tools/pfdemo ]; then
  cd "$project" && exec "$OLDPWD/build/tools/pfdemo" "$@"
else
  echo "nothing to run yet"; exit 1
fi
