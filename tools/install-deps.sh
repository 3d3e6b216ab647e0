#!/bin/sh
# Installs the Debian packages VESPRA needs to build and test. As root it runs apt-get;
# otherwise it prints the command to run.
set -e
PACKAGES="build-essential cmake pkg-config libfreetype-dev libpng-dev fonts-dejavu-core libgtest-dev libgmock-dev googletest libbenchmark-dev python3 qt6-base-dev libgl-dev xvfb xauth xdotool imagemagick x11-apps libcairo2-dev poppler-utils librsvg2-bin libcups2-dev cups cups-client cups-bsd printer-driver-cups-pdf clang libclang-rt-14-dev llvm qt6-svg-dev libpulse-dev libwebp-dev xclip"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "VESPRA needs these Debian packages. Run:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi
