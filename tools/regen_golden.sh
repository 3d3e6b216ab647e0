#!/bin/sh
# Regenerates the drawing layer's golden test pattern (tests/pm/fixtures/gpi/test_pattern.png)
# from the current code. Look at the new image before committing it.
#   tools/regen_golden.sh [build-dir]      (default: build/gpi)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/gpi"}
cmake --build "$build" -j2 --target test_pm
VESPRA_REGENERATE_GOLDEN=1 "$build/tests/test_pm" --gtest_filter='GpiGolden.*'
echo "Wrote $root/tests/pm/fixtures/gpi/test_pattern.png: look at it, then commit it."
