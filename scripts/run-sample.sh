#!/usr/bin/env bash
# Sets up the machine, builds the programs and runs one of them on a fresh
# copy of the sample data directory, so the sample itself stays clean.
#   scripts/run-sample.sh [gleaner|pigeon] [options...]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-gleaner}
shift || true
bash scripts/setup.sh
cmake -S . -B build -DBUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target "$program"
# The sample's PARAMS.CIS names its data directory C:\TAPCIS\; the copy
# lies in a folder named TAPCIS, so the programs take its parent for drive C
# and need neither DOS_DRIVES nor TAPPATH.
drive=$(mktemp -d "${TMPDIR:-/tmp}/tapcis-drive.XXXXXX")
data="$drive/TAPCIS"
mkdir "$data"
cp -r examples/tapcis/. "$data/"
echo "Sample data copied to $data"
top=$PWD
cd "$data"
env -u DOS_DRIVES -u TAPPATH "$top/build/$program" "$@" || status=$?
echo "The files are in $data"
exit "${status:-0}"
