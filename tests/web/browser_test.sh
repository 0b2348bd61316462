#!/usr/bin/env bash
# The web cockpit in a real headless browser: korvale-sim --serve plays a
# short script, then Debian's chromium (driven by puppeteer-core, installed
# into WORK once) loads the page, switches the battery on, watches the
# annunciator and a CDU, starts a sound and keeps a screenshot in
# WORK/web-cockpit.png. Exit 77 (skipped) without chromium, node or
# puppeteer-core.
#
#   browser_test.sh KORVALE_SIM WORK
set -u
sim=$1
mkdir -p "$2" && work=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "web.browser: skipped: $1"
  exit 77
}
chrome=$(command -v chromium || command -v chromium-browser || true)
[ -n "$chrome" ] || skip "no chromium (scripts/setup.sh installs it)"
command -v node >/dev/null || skip "no node"
mkdir -p "$work"
if [ ! -f "$work/node_modules/puppeteer-core/package.json" ]; then
  command -v npm >/dev/null || skip "no npm to install puppeteer-core"
  [ -f "$work/package.json" ] || echo '{"name":"korvale-web-test","private":true}' >"$work/package.json"
  (cd "$work" && npm install --no-audit --no-fund --loglevel=error puppeteer-core@24 >npm.log 2>&1) ||
    skip "puppeteer-core could not be installed (see $work/npm.log)"
fi

folder="$work/folder"
rm -rf "$folder"
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; }
trap cleanup EXIT
# A free port: a taken one ends the simulator at once (exit 2), so try again.
for try in 1 2 3 4 5 6; do
  port=$((20000 + RANDOM % 20000))
  "$sim" --serve "127.0.0.1:$port" "$here/browser_flight.scn" --folder "$folder" --no-sound-pack >"$work/sim.log" 2>&1 &
  pid=$!
  for wait in $(seq 1 100); do
    grep -q "the web cockpit is at" "$work/sim.log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "the web cockpit is at" "$work/sim.log" && break
  wait "$pid" 2>/dev/null
  pid=
done
[ -n "$pid" ] || { echo "web.browser: korvale-sim did not start serving:"; cat "$work/sim.log"; exit 1; }

node "$here/browser_test.cjs" "$work/node_modules/puppeteer-core" "$chrome" "http://127.0.0.1:$port/" "$work/web-cockpit.png"
status=$?
if [ $status -ne 0 ]; then
  echo "web.browser: the simulator's last lines:"
  tail -20 "$work/sim.log"
fi
exit $status
