#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the tray program costs while it idles with a unit attached and Skype ready: CPU time,
# wake-ups per second (context switches of all its threads) and peak resident memory.
#
#   bench/controller_idle.sh BUILD_DIR [SECONDS] [--softphone]
#
# With --softphone the call client is a baresip softphone on loopback instead
# (tests/support/baresip-instance.sh; --call-client baresip), connected before the measure.
# Runs a simulated unit (tlx27n-sim run), a private PulseAudio server whose null devices carry
# the unit's USB identity (tests/support/pulse-test-server.sh), a private session bus with the
# simulated Skype client (tlx27n-skype-sim run) and tlx27n-controller on the offscreen platform,
# all in a temporary folder that is removed afterwards. Once the program has opened the unit,
# read its settings and attached to the client it is left alone; then, over SECONDS (default
# 30), its
# CPU time (utime + stime of /proc/PID/stat) and its context switches (voluntary and
# involuntary, of every thread in /proc/PID/task) are measured, and its VmHWM is read at the
# end. `cmake --build BUILD_DIR --target controller_idle` runs it for 30 seconds.
set -euo pipefail

build=$(cd "${1:?usage: controller_idle.sh BUILD_DIR [SECONDS] [--softphone]}" && pwd)
seconds=${2:-30}
softphone=0
[ "${3:-}" = --softphone ] && softphone=1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
program=$build/controller/shell/tlx27n-controller
sim=$build/sim/tlx27n-sim
skypesim=$build/sim/skype/tlx27n-skype-sim
for file in "$program" "$sim" "$skypesim"; do
    [ -x "$file" ] || { echo "missing $file (build the targets tlx27n-controller, tlx27n-sim and tlx27n-skype-sim)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/tlx27n-idle.XXXXXX)
chmod 700 "$work"
mkdir -m 700 "$work/hid" "$work/run" "$work/home" "$work/config"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${PULSE_TEST_PID:-}" ] && "$source_dir/tests/support/pulse-test-server.sh" stop || true
    rm -rf "$work"
}
trap cleanup EXIT

eval "$("$source_dir/tests/support/pulse-test-server.sh" start unit)"

"$sim" run "$work/hid" >"$work/sim.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$work/hid/sim.ctl" ] && break
    sleep 0.05
done

{ read -r bus && read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 \
    --print-pid=1 --address="unix:path=$work/bus" 2>"$work/bus.log")
pids+=("$bus_pid")
calls=()
if [ "$softphone" = 1 ]; then
    instance=$source_dir/tests/support/baresip-instance.sh
    sip=$("$instance" free-port)
    control=$("$instance" free-port "$sip")
    mkdir "$work/baresip"
    "$instance" config "$work/baresip" near "$sip" "$control"
    "$instance" run "$work/baresip" &
    pids=($! "${pids[@]}")
    "$instance" ready "$work/baresip" ||
        { echo "baresip did not start" >&2; cat "$work/baresip/baresip.log" >&2; exit 1; }
    calls=(--call-client baresip --softphone-control "127.0.0.1:$control")
else
    DBUS_SESSION_BUS_ADDRESS=$bus "$skypesim" run --ctl "$work/skype.ctl" >"$work/skype.log" 2>&1 &
    pids=($! "${pids[@]}")
    for _ in $(seq 100); do
        "$skypesim" ctl "$work/skype.ctl" status >/dev/null 2>&1 && break
        sleep 0.05
    done
fi

env TLX27N_HID_ROOT="$work/hid" QT_QPA_PLATFORM=offscreen HOME="$work/home" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" DBUS_SESSION_BUS_ADDRESS="$bus" \
    QT_LOGGING_RULES="tlx27n.calls.info=true" "$program" "${calls[@]}" >"$work/controller.log" 2>&1 &
controller=$!
pids=("$controller" "${pids[@]}")

# Opened: the unit has one connection for a whole second (presence polls connect only briefly).
connections() { "$sim" ctl "$work/hid" status | sed -n 's/^connections: //p'; }
steady=0
for _ in $(seq 200); do
    if [ "$(connections)" = 1 ]; then steady=$((steady + 1)); else steady=0; fi
    [ "$steady" -ge 10 ] && break
    sleep 0.1
done
[ "$steady" -ge 10 ] || { echo "the controller did not open the unit" >&2; cat "$work/controller.log" >&2; exit 1; }
if [ "$softphone" = 1 ]; then
    client="the softphone"
    grep -q 'connected to the softphone at' "$work/controller.log" ||
        { echo "the controller did not connect to the softphone" >&2; cat "$work/controller.log" >&2; exit 1; }
else
    client="Skype"
    "$skypesim" ctl "$work/skype.ctl" log 100 | grep -q '^-> .* PROTOCOL' ||
        { echo "the controller did not attach to Skype" >&2; cat "$work/controller.log" >&2; exit 1; }
fi
sleep 3 # the settings reads and their timers are over

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$controller/stat"; }
switches() {
    cat /proc/"$controller"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n }'
}
threads() { ls /proc/"$controller"/task | wc -l; }
# One line per thread: id, context switches so far, name.
per_thread() {
    for task in /proc/"$controller"/task/*; do
        echo "${task##*/} $(awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n }' "$task/status") $(cat "$task/comm")"
    done
}

ticks0=$(cpu_ticks); switches0=$(switches); per_thread >"$work/threads0"; start=$(date +%s.%N)
sleep "$seconds"
ticks1=$(cpu_ticks); switches1=$(switches); per_thread >"$work/threads1"; end=$(date +%s.%N)
hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$controller/status")
hz=$(getconf CLK_TCK)

awk -v t0="$ticks0" -v t1="$ticks1" -v s0="$switches0" -v s1="$switches1" -v client="$client" \
    -v a="$start" -v b="$end" -v hz="$hz" -v hwm="$hwm" -v threads="$(threads)" 'BEGIN {
    span = b - a
    printf "controller idle with a unit attached and %s ready, %.1f s measured, %d threads\n", client, span, threads
    printf "  CPU time          %.3f s (%.3f %% of one core)\n", (t1 - t0) / hz, (t1 - t0) / hz / span * 100
    printf "  wake-ups          %.1f per second (context switches of all threads)\n", (s1 - s0) / span
    printf "  peak resident     %.1f MiB (VmHWM)\n", hwm / 1024
}'
echo "  per thread (wake-ups per second, name):"
awk -v span="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" '
    NR == FNR { before[$1] = $2; next }
    { $3 = $3; name = substr($0, index($0, $3)); printf "    %8.2f  %s\n", ($2 - before[$1]) / span, name }
' "$work/threads0" "$work/threads1"
