#!/bin/sh
# Regenerates the golden charts of tests/chart/golden/ from the current engine, catalogues
# and resource library, by running the golden-chart test with VESPRA_REGEN_GOLDEN=1.
#
#   tools/regen_golden_charts.sh [build-dir]      (default: build/golden)
#
# Look at every image it writes (and at `git diff --stat tests/chart/golden`) before
# committing them: a golden image is only as good as the chart it shows.
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build/golden"}
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVESPRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target test_chart
mkdir -p "$repo/tests/chart/golden"
VESPRA_REGEN_GOLDEN=1 "$build/tests/test_chart" --gtest_filter='Charts/GoldenCharts.*'
"$build/tests/test_chart" --gtest_filter='Charts/GoldenCharts.*'
ls -l "$repo/tests/chart/golden"
