#!/usr/bin/env bash
# Sets up the machine, builds the kiosk and starts it safely with a demo program
# folder and a local demo home page.
#
#   scripts/run.sh             Kiosk Mode inside a nested X server (Xephyr) when a
#                              desktop is present; headless under Xvfb otherwise, with
#                              a screenshot written to demo-run/screenshot.png
#   scripts/run.sh --control   Control Mode in a window on your own desktop
#
# Nothing on your own desktop is locked or closed: Kiosk Mode only ever runs on its
# own nested or virtual X server.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

mode=kiosk
[ "${1:-}" = "--control" ] && mode=control

"$here/scripts/setup.sh"

build="$here/build-run"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPALOMA_BUILD_TESTS=OFF -DPALOMA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target paloma paloma-reg logmont

demo="$here/demo-run"
mkdir -p "$demo/site"
cp "$here"/scripts/demo-site/* "$demo/site/"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
home="http://127.0.0.1:$port/index.html"

cat > "$demo/pmboot.ini" <<INI
[bootXML]
path=app-path
logpath=app-path
[GUI]
usetrans=1
[Platform]
registry=registry.db
logoffmarker=$demo/logoff
INI
# A fresh configuration whose home pages are the local demo site.
cat > "$demo/config.xml" <<XML
<Config>
	<SNB>True</SNB>
	<SAB>True</SAB>
	<TBP>Top</TBP>
	<SBV>True</SBV>
	<MBV>True</MBV>
	<PBV>False</PBV>
	<KBV>False</KBV>
	<ScBV>True</ScBV>
	<LOBV>True</LOBV>
	<RFSURL>False</RFSURL>
	<RFSFILE>False</RFSFILE>
	<DHP>$home</DHP>
	<PSE>duckduckgo.com</PSE>
	<SSE1>www.bing.com</SSE1>
	<SSE2></SSE2>
	<SSE3></SSE3>
	<SFA>True</SFA>
	<ABSE>4</ABSE>
	<WMS>https://mail.google.com/</WMS>
	<MFL>False</MFL>
	<MFA>False</MFA>
	<URLPATH>URLs.rfs</URLPATH>
	<FILEPATH>Files.rfs</FILEPATH>
	<UCC>False</UCC>
	<TPP>10</TPP>
	<DNP>$home</DNP>
	<IIM>False</IIM>
	<IMP>none</IMP>
	<IMT>0</IMT>
	<CHP>$home</CHP>
	<DISC></DISC>
	<SMSG>True</SMSG>
	<KID>DEMO</KID>
</Config>
XML
export PALOMA_PROGRAM_DIR="$demo"
export PALOMA_REGISTRY="$demo/registry.db"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/paloma-xdg.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$demo/site" "$port" \
  >"$demo/http.log" 2>&1 &
pids+=($!)

args=()
[ "$mode" = control ] && args=(-c)
headless=""
if [ "$mode" = kiosk ]; then
  display=":$(( 60 + RANDOM % 30 ))"
  if [ -n "${DISPLAY:-}" ] && command -v Xephyr >/dev/null; then
    Xephyr "$display" -screen 1280x800 -title "Paloma kiosk (nested)" -no-host-grab &
  else
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
    headless=1
  fi
  pids+=($!)
  export DISPLAY="$display"
  sleep 1
elif [ -z "${DISPLAY:-}" ]; then
  echo "run: --control needs a desktop (DISPLAY is not set)" >&2
  exit 2
fi

echo "run: program folder $demo (logs: $demo/boot.log, $demo/debug.txt)"
echo "run: home page $home"
if [ -n "$headless" ]; then
  export PALOMA_SCREENSHOT="$demo/screenshot.png"
  "$build/kiosk/paloma" "${args[@]}" &
  kiosk=$!
  sleep 12
  kill -TERM "$kiosk" 2>/dev/null || true
  wait "$kiosk" || true
  echo "run: no desktop here; the kiosk ran under Xvfb and stopped again."
  echo "run: screenshot: $demo/screenshot.png"
  echo "run: event log:"
  cat "$demo/boot.log"
else
  "$build/kiosk/paloma" "${args[@]}"
fi
