#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the tray program with a simulated TLX-27N.
#
# On a desktop (DISPLAY or WAYLAND_DISPLAY set, standard input a terminal) the program runs in
# your session's tray with a simulated unit; drive the unit from another terminal with the
# printed `tlx27n-sim ctl` commands and end the demo with Ctrl-C.
# Without a desktop (or with --tour) it starts a private X server with a tray and a private
# session bus with the simulated Skype client, then walks the unit through plug-in, key presses,
# turning, a Skype call (it rings on the unit, the hook key answers it, the key again ends it),
# a USB mode change, a firmware update from a local file (made with tlx27n-mkimage) and
# unplugging, printing what the program, the PC audio endpoints and the
# Skype client do and saving a screenshot of every step in build/demo/.
# With --softphone the tour's call is a real SIP call instead: two baresip softphones on
# loopback, one whose control port the program follows (--call-client baresip), the other
# calling it.
# Installs its Debian packages first (as root) and builds what it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
mode=auto
softphone=0
usage() { echo "usage: $0 [--tour [--softphone]|--desktop]" >&2; exit 2; }
for arg in "$@"; do
  case "$arg" in
    --tour) mode=tour ;;
    --desktop) mode=desktop ;;
    --softphone) softphone=1 ;;
    *) usage ;;
  esac
done
if [ "$softphone" = 1 ] && [ "$mode" = desktop ]; then usage; fi
if [ "$softphone" = 1 ]; then mode=tour; fi
if [ "$mode" = auto ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -t 0 ]; then mode=desktop; else mode=tour; fi
fi

scripts/install-deps.sh run
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target tlx27n-controller tlx27n-sim tlx27nctl VxMicCtl \
  tlx27n-skype-sim tlx27n-mkimage
bin=$top/build/default
sim=$bin/sim/tlx27n-sim
skypesim=$bin/sim/skype/tlx27n-skype-sim
ctl=$bin/cli/tlx27nctl
mkimage=$bin/sim/firmware/tlx27n-mkimage
controller=$bin/controller/shell/tlx27n-controller

work=$(mktemp -d /tmp/tlx27n-demo.XXXXXX)
chmod 700 "$work"
root=$work/unit
mkdir -p "$root"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "${PULSE_TEST_PID:-}" ]; then tests/support/pulse-test-server.sh stop || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say() { printf '\n== %s\n' "$*"; }
unit() { "$sim" ctl "$root" "$@"; }
skype() { "$skypesim" ctl "$work/skype.ctl" "$@"; }
start_skype() { # the simulated Skype client on the session bus; false when it cannot own it
  "$skypesim" run --ctl "$work/skype.ctl" >"$work/skype.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    skype status >/dev/null 2>&1 && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
baresip_instance=$top/tests/support/baresip-instance.sh
near_sip="" near_control="" far_sip="" far_control="" used_ports=()
start_softphone() { # NAME: a baresip of its own in $work/NAME; sets NAME_sip and NAME_control
  local name=$1 dir=$work/$1 sip control
  sip=$("$baresip_instance" free-port "${used_ports[@]}")
  used_ports+=("$sip")
  control=$("$baresip_instance" free-port "${used_ports[@]}")
  used_ports+=("$control")
  mkdir -p "$dir"
  "$baresip_instance" config "$dir" "$name" "$sip" "$control"
  "$baresip_instance" run "$dir" &
  pids+=($!)
  "$baresip_instance" ready "$dir" || { cat "$dir/baresip.log" >&2; exit 1; }
  printf -v "${name}_sip" '%s' "$sip"
  printf -v "${name}_control" '%s' "$control"
}
start_softphones() {
  command -v baresip >/dev/null || { echo "baresip is missing (Debian package baresip-core)" >&2; exit 1; }
  start_softphone near
  start_softphone far
  echo "   baresip \"near\" at sip:near@127.0.0.1:$near_sip, control port 127.0.0.1:$near_control"
  echo "   baresip \"far\" at sip:far@127.0.0.1:$far_sip"
}
far_calls() { # the far softphone's calls, as it lists them
  local answer
  answer=$(far listcalls)
  answer=${answer#*\"data\":\"}
  answer=${answer%%\"*}
  printf '%b\n' "$answer" | sed -n 's/^[^-].*line [0-9]*\] *[0-9:]* */   the far softphone: /p'
  [[ $answer == *line* ]] || echo "   the far softphone: no call"
}
far() { # COMMAND [PARAMS]: one command on the far softphone's control port; prints its answer
  local json body len reply=""
  json=$(printf '{"command":"%s","params":"%s","token":"demo"}' "$1" "${2:-}")
  exec 3<>"/dev/tcp/127.0.0.1/$far_control"
  printf '%d:%s,' "${#json}" "$json" >&3
  # Netstrings: the length, ':', the message, ','. Events may come before the answer.
  while IFS= read -r -t 5 -d ':' -u 3 len && [[ $len =~ ^[0-9]+$ ]] &&
    IFS= read -r -t 5 -N "$((len + 1))" -u 3 body; do
    if [[ $body == *'"response":true'* ]]; then reply=${body%,}; break; fi
  done
  exec 3<&-
  echo "$reply"
}
export TLX27N_HID_ROOT=$root

say "A simulated TLX-27N in $root"
"$sim" run "$root" --restart-delay 1500 >"$work/sim.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$root/sim.ctl" ] && break; sleep 0.05; done
"$ctl" status

# PC audio: the desktop's sound server when there is one, else a private server whose null
# devices carry the unit's USB identity.
if ! pactl info >/dev/null 2>&1; then
  eval "$(tests/support/pulse-test-server.sh start unit)"
fi

# The program keeps its settings and lock in a home of its own for the demo.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"

if [ "$mode" = desktop ]; then
  say "Starting tlx27n-controller in your tray (the icon appears about 3 s after start)"
  cat <<TXT
Drive the unit from another terminal, for example:
  $sim ctl $root mic-mute
  $sim ctl $root turn lying
  $sim ctl $root shake
  $sim ctl $root restart 2
  $sim ctl $root unplug      (and: plug)
TXT
  if start_skype; then
    cat <<TXT
A simulated Skype client is on your session bus; put the unit in Skype mode and ring it:
  $sim ctl $root skype on
  $skypesim ctl $work/skype.ctl ring-in
  $sim ctl $root hook        (answers; again: ends the call)
TXT
  else
    echo "(com.Skype.API is taken on your session bus: no simulated Skype client)"
  fi
  echo "Press Ctrl-C here to end the demo."
  "$controller" &
  pids+=($!)
  wait "${pids[-1]}" || true
  exit 0
fi

# The tour: a private X server with a tray, the program in it, the unit walked through its paces.
out=$top/build/demo
rm -rf "$out" && mkdir -p "$out"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
trayer --edge top --align right --widthtype request --height 40 --transparent false \
  --SetDockType true --SetPartialStrut true >"$work/trayer.log" 2>&1 &
pids+=($!)
# A session bus of the demo's own, with the simulated Skype client on it.
{ read -r bus_address && read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 \
  --print-pid=1 --address="unix:path=$work/bus" 2>"$work/bus.log")
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS=$bus_address
calls=()
if [ "$softphone" = 1 ]; then
  start_softphones
  calls=(--call-client baresip --softphone-control "127.0.0.1:$near_control")
else
  start_skype || { echo "the simulated Skype client did not start:" >&2; cat "$work/skype.log" >&2; exit 1; }
fi
sleep 0.5
"$controller" "${calls[@]}" >"$work/controller.log" 2>&1 &
pids+=($!)

step=0
shot() { # NAME: a screenshot of the whole screen
  step=$((step + 1))
  local file
  file=$(printf '%s/%02d-%s.png' "$out" "$step" "$1")
  /usr/bin/import -window root "$file" && echo "   screenshot: $file"
}
source_mute() { pactl list sources 2>/dev/null | awk '/Name: unit_source/{f=1} f&&/Mute:/{print $2; exit}'; }
tray_icon() { # prints "X Y" of the tray icon, nothing without one
  # shellcheck disable=SC2034 # eval sets them all
  local window X Y WIDTH HEIGHT SCREEN WINDOW
  # trayer also owns a small hidden helper window: take its panel, the widest of its windows.
  for window in $(xdotool search --class trayer 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH" -gt 10 ]; then echo "$((X + WIDTH - 14)) $((Y + HEIGHT / 2))"; fi
  done
}
open_window() { # double-click the tray icon: the control window appears
  local at
  at=$(tray_icon)
  [ -n "$at" ] || return 0
  # shellcheck disable=SC2086
  xdotool mousemove $at click --repeat 2 --delay 80 1
}
show_tip() { # the pointer rests on the tray icon: its tip shows
  local at
  at=$(tray_icon)
  [ -n "$at" ] || return 0
  # Onto the icon from elsewhere, so that the pointer is seen to come and rest there.
  xdotool mousemove 640 500
  sleep 0.3
  # shellcheck disable=SC2086
  xdotool mousemove $at
  sleep 0.2
  # shellcheck disable=SC2086
  xdotool mousemove_relative 1 0
  sleep 2
}
indicator() { unit status | awk -F': ' '/^skype-indicator:/{print $2}'; }
wait_window() { # NAME: until a window of that title shows (false after 10 s)
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
click_in() { # NAME X Y WIDTH HEIGHT: a click at (X, Y) of a window whose size is WIDTH by HEIGHT
  # (its layout's units: pixels of the control window, dialog units of a dialog), scaled to the
  # size it has on the screen
  # shellcheck disable=SC2034 # eval sets them all
  local window X0 Y0 X Y WIDTH HEIGHT SCREEN WINDOW
  window=$(xdotool search --onlyvisible --name "^$1\$" | tail -n 1)
  [ -n "$window" ] || return 0
  eval "$(xdotool getwindowgeometry --shell "$window")"
  X0=$X Y0=$Y
  xdotool mousemove $((X0 + $2 * WIDTH / $4)) $((Y0 + $3 * HEIGHT / $5)) click 1
}

say "The program starts; the first presence poll comes after 3.1 s and opens the connection"
sleep 4.5
shot tray
open_window
sleep 1
shot control-window
say "The unit's microphone-mute key: the PC microphone follows (PulseAudio mute: before $(source_mute))"
unit mic-mute
sleep 1
echo "   PulseAudio unit_source mute: $(source_mute)"
shot mic-muted
unit mic-mute
say "The unit is laid down: Relax style"
unit turn lying
sleep 1
shot relax-style
say "The unit is stood up again: Active style"
unit turn upright
sleep 1
shot active-style
if [ "$softphone" = 1 ]; then
say "Skype mode on the unit; the tray tells that the softphone baresip can be reached"
unit skype on
sleep 1
show_tip
shot softphone-ready
xdotool mousemove 640 500
say "The far softphone calls: the call rings on the unit (call indicator: before $(indicator))"
far dial "sip:near@127.0.0.1:$near_sip" >/dev/null
for _ in $(seq 100); do [ "$(indicator)" = 3 ] && break; sleep 0.1; done
far_calls
echo "   the unit's call indicator: $(indicator) (3: ringing on this unit)"
shot call-ringing
say "The unit's hook key answers it"
unit hook
for _ in $(seq 100); do [ "$(indicator)" = 4 ] && break; sleep 0.1; done
far_calls
echo "   the unit's call indicator: $(indicator) (4: talking)"
shot call-answered
say "The hook key again ends the call"
unit hook
for _ in $(seq 100); do [ "$(indicator)" = 1 ] && break; sleep 0.1; done
far_calls
echo "   the unit's call indicator: $(indicator) (1: no call, after 5: finished)"
shot call-ended
else
say "Skype mode on the unit; the tray tells that Skype can be reached"
unit skype on
sleep 1
show_tip
shot skype-ready
xdotool mousemove 640 500
say "An incoming call rings on the unit (call indicator: before $(indicator))"
skype ring-in >/dev/null
sleep 1
echo "   the unit's call indicator: $(indicator) (3: ringing on this unit)"
shot call-ringing
say "The unit's hook key answers it"
unit hook
sleep 1
skype log 20 | grep -E '^<- .*ALTER CALL .* ANSWER' | sed 's/^/   Skype was asked: /'
echo "   the unit's call indicator: $(indicator) (4: talking)"
shot call-answered
say "The hook key again ends the call"
unit hook
sleep 1
skype log 20 | grep -E '^<- .*HANGUP' | sed 's/^/   Skype was asked: /'
echo "   the unit's call indicator: $(indicator) (1: no call, after 5: finished)"
shot call-ended
fi
say "USB mode change to narrow band: the unit restarts and comes back as type 2"
unit restart 2
sleep 6
"$ctl" status | head -n 3 || true
shot narrow-band
say "A firmware update from a local file: the Product panel's Confirm, the licence, the dialog"
"$mkimage" -o "$work/TLX-27N-1.09.bin" -v 01.09 -z >/dev/null
"$ctl" firmware info "$work/TLX-27N-1.09.bin" | head -n 3 || true
click_in "TLX-27N Controller" 434 14 496 312 # the Product tab
sleep 0.5
click_in "TLX-27N Controller" 408 92 496 312 # its "Confirm" button
if wait_window "TLX-27N License agreement"; then
  click_in "TLX-27N License agreement" 17 178 300 222 # accept
  sleep 0.3
  shot firmware-licence
  click_in "TLX-27N License agreement" 209 208 300 222 # OK
fi
if wait_window "TLX-27N Firmware update"; then
  click_in "TLX-27N Firmware update" 18 45 260 172 # "Specify a local file"
  click_in "TLX-27N Firmware update" 163 157 260 172 # Start
  sleep 1
  xdotool type --delay 10 "$work/TLX-27N-1.09.bin"
  xdotool key Return # the file dialog takes the file
  if wait_window "TLX-27N"; then
    sleep 0.5
    shot firmware-confirmation
    xdotool key Return # OK
  fi
  sleep 8
  shot firmware-progress
  # The unit takes the new version and restarts as it was; the program finds it again.
  for _ in $(seq 240); do
    unit status | grep -q '^version: 01.09' && unit status | grep -q '^plugged: yes' && break
    sleep 0.5
  done
  sleep 6
  shot firmware-updated
  "$ctl" status | head -n 3 || true
  xdotool key space # Close
fi
say "The unit is unplugged: the connection closes and the panels grey out"
unit unplug
sleep 4
shot unplugged
say "Done. Screenshots are in $out"
