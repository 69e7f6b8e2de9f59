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
# The sample's PARAMS.CIS names its data directory C:\TAPCIS\; drive C is
# mapped to a fresh folder that holds the copy.
drive=$(mktemp -d "${TMPDIR:-/tmp}/tapcis-drive.XXXXXX")
data="$drive/TAPCIS"
mkdir "$data"
cp -r examples/tapcis/. "$data/"
echo "Sample data copied to $data"
top=$PWD
cd "$data"
DOS_DRIVES="C=$drive" TAPPATH='C:\TAPCIS' "$top/build/$program" "$@" || status=$?
echo "The files are in $data"
exit "${status:-0}"
