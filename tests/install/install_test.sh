#!/bin/bash
# `cmake --install` into a fresh prefix: the program, its modules, the shipped data, the
# desktop entry and the icon land where a Linux desktop finds them, and the installed
# program finds its data and its line-table module there (not in the build tree).
# Usage: install_test.sh BUILD_DIR WORK_DIR
set -u
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/home"
prefix="$work/prefix"
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed (see $work/install.log)"
for f in bin/vespra lib/vespra/ZERUVAR.so lib/vespra/vespra-vector.so lib/vespra/vespra-desktop.so \
         share/vespra/YALE.DAT share/vespra/VESPRA.CTY share/vespra/README.TXT share/vespra/help/5900.html \
         share/applications/vespra.desktop share/icons/hicolor/scalable/apps/vespra.svg; do
  [ -s "$prefix/$f" ] || fail "$f was not installed"
done
[ -e "$prefix/share/vespra/lines" ] && fail "the line-table sources were installed"
grep -q '^Exec=vespra$' "$prefix/share/applications/vespra.desktop" || fail "the desktop entry does not start vespra"
grep -q '^Icon=vespra$' "$prefix/share/applications/vespra.desktop" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/vespra.desktop" || fail "the desktop entry is not valid"
fi

# The installed program searches the user's directory, then its own share/vespra.
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME VESPRA_DATA_DIR VESPRA_MODULE_DIR
out=$("$prefix/bin/vespra" catalogs 2>&1) || fail "vespra catalogs failed: $out"
first=$(printf '%s\n' "$out" | head -1)
[ "$first" = "Searching $HOME/.local/share/vespra $prefix/share/vespra" ] || fail "search path: '$first'"
printf '%s\n' "$out" | grep -q "$prefix/share/vespra/YALE.DAT" || fail "YALE.DAT not found in the installed data"

# A chart with constellation figures needs the line-table module: the dynamic loader's
# trace shows that it comes from the prefix's lib/vespra, not from the build tree.
LD_DEBUG=files "$prefix/bin/vespra" chart --quiet --output "$work/chart.png" --on constellation_lines \
  >"$work/chart.log" 2>&1 || fail "the installed vespra chart failed: $(tail -5 "$work/chart.log")"
[ -s "$work/chart.png" ] || fail "no chart written"
grep -q "message 258" "$work/chart.log" && fail "the installed program did not load its line tables"
loaded=$(grep -o 'file=[^ ]*ZERUVAR.so' "$work/chart.log" | head -1)
[ "$loaded" = "file=$prefix/lib/vespra/ZERUVAR.so" ] || fail "line tables loaded from '$loaded'"
# The settings of the run went to the user's directories, never into the prefix.
[ -e "$prefix/share/vespra/VESPRA.INI" ] && fail "settings were written into the installed data"
echo "installation into $prefix passed"
rm -rf "$work"
exit 0
