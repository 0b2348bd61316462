#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the
# cockpit. Safe to run again: it installs only what is missing.
#
#   scripts/setup.sh [BUILD]    (BUILD: the build folder, default "build")
#
# Debian packages first (as root); then, where node and npm are present, the
# browser test's driver puppeteer-core into BUILD/web-test/node_modules (never
# committed; the test installs it itself on its first run if this step could
# not).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-${BUILD:-build}}

packages=(
  g++ cmake make
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  clang libclang-rt-14-dev
)
if [ -f "$here/packages.txt" ]; then
  while read -r p; do
    [ -n "$p" ] && [ "${p#\#}" = "$p" ] && packages+=("$p")
  done <"$here/packages.txt"
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages: ${missing[*]}; install them with apt-get as root" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser test's driver, the version the test asks for. A failure here is
# a note, not an error: the test then installs it itself or is skipped.
web_test="$build/web-test"
if command -v node >/dev/null && command -v npm >/dev/null &&
  [ ! -f "$web_test/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$web_test"
  [ -f "$web_test/package.json" ] || echo '{"name":"korvale-web-test","private":true}' >"$web_test/package.json"
  echo "setup: installing puppeteer-core into $web_test/node_modules"
  (cd "$web_test" && npm install --no-audit --no-fund --loglevel=error puppeteer-core@24 >npm.log 2>&1) ||
    echo "setup: puppeteer-core could not be installed (see $web_test/npm.log); the browser test tries again" >&2
fi
exit 0
