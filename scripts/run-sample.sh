#!/usr/bin/env bash
# Sets up the machine, builds the programs and runs one of them on a fresh
# copy of the sample data directory, so the sample itself stays clean; the
# copy is removed when the run ends.
#   scripts/run-sample.sh gleaner|pigeon [options...]
set -euo pipefail
usage="usage: scripts/run-sample.sh gleaner|pigeon [options...]"
case "${1:-}" in
  gleaner | pigeon) program=$1 ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
shift
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DBUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target gleaner pigeon pckeys
# The sample's PARAMS.CIS names its data directory C:\TAPCIS\; the copy
# lies in a folder named TAPCIS, so the programs take its parent for drive C
# and need neither DOS_DRIVES nor TAPPATH.
drive=$(mktemp -d "${TMPDIR:-/tmp}/tapcis-drive.XXXXXX")
trap 'rm -rf "$drive"' EXIT
data="$drive/TAPCIS"
mkdir "$data"
cp -r examples/tapcis/. "$data/"
echo "Sample data copied to $data (removed when the run ends)"
top=$PWD
cd "$data"
env -u DOS_DRIVES -u TAPPATH "$top/build/$program" "$@" || status=$?
exit "${status:-0}"
