#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A private PulseAudio server for tests: null devices, some of which carry the TLX-27N's USB
# identity, on a Unix socket in a directory of its own. Needs no sound hardware; works as root.
#
#   pulse-test-server.sh run DIR [unit|no-unit]
#       Writes DIR/test.pa and becomes the server (exec; log in DIR/pulse.log). DIR must exist,
#       mode 700. For programs that fork and wait for the server themselves.
#   eval "$(pulse-test-server.sh start [unit|no-unit])"
#       Starts a server in a new temporary directory, waits until it answers and prints the
#       assignments PULSE_SERVER, PULSE_COOKIE, PULSE_TEST_DIR and PULSE_TEST_PID.
#   pulse-test-server.sh stop
#       Stops the server named by PULSE_TEST_PID (SIGTERM, SIGKILL after 3 s) and removes
#       PULSE_TEST_DIR.
#
# Devices, in the server's order (sinks: other_sink is the default; sources: other_source):
#   sink   other_sink         no USB identity
#   sink   decoy_sink         2a5c:4017 (the unit's firmware-update state: no audio endpoint)
#   sink   unit_sink          2a5c:4014, PulseAudio's form       (not in the no-unit set)
#   source *.monitor          monitors; unit_sink.monitor carries the unit's identity too
#   source foreign_source     046d:4014
#   source other_source       no USB identity
#   source unit_source        0x2a5c:0x4016, PipeWire's form     (not in the no-unit set)
set -euo pipefail

write_config() { # DIR SET
    local dir=$1 set=$2 usb='device.bus=usb device.vendor.id'
    {
        echo ".fail"
        echo "load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1"
        echo "load-module module-null-sink sink_name=other_sink"
        echo "load-module module-null-sink sink_name=decoy_sink sink_properties=\"$usb=2a5c device.product.id=4017\""
        if [ "$set" = unit ]; then
            echo "load-module module-null-sink sink_name=unit_sink rate=48000 channels=2 sink_properties=\"device.description='Morvane TLX-27N' $usb=2a5c device.product.id=4014\""
            echo "update-source-proplist unit_sink.monitor $usb=2a5c device.product.id=4014"
        fi
        echo "load-module module-null-source source_name=foreign_source"
        echo "update-source-proplist foreign_source $usb=046d device.product.id=4014"
        echo "load-module module-null-source source_name=other_source"
        if [ "$set" = unit ]; then
            echo "load-module module-null-source source_name=unit_source rate=16000 channels=1"
            echo "update-source-proplist unit_source device.description=\"Morvane TLX-27N\" $usb=0x2a5c device.product.id=0x4016"
        fi
        echo "set-default-sink other_sink"
        echo "set-default-source other_source"
    } >"$dir/test.pa"
}

check_set() {
    case "$1" in unit | no-unit) ;; *) echo "unknown device set: $1" >&2; exit 2 ;; esac
}

run() { # DIR SET
    local dir=$1 set=${2:-unit}
    check_set "$set"
    write_config "$dir" "$set"
    exec env HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir" \
        pulseaudio -n -F "$dir/test.pa" --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --realtime=no --high-priority=no --log-target=stderr \
        >"$dir/pulse.log" 2>&1 </dev/null
}

gone() { # PID: true when the process has ended (a zombie counts as ended)
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

stop_server() { # PID DIR
    local pid=$1 dir=$2 tries=0
    if [ -n "$pid" ] && ! gone "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        while ! gone "$pid" && [ $tries -lt 30 ]; do sleep 0.1; tries=$((tries + 1)); done
        gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    [ -n "$dir" ] && rm -rf "$dir"
}

start() { # SET
    local set=${1:-unit} dir pid tries=0
    check_set "$set"
    dir=$(mktemp -d /tmp/tlx27n-pulse-XXXXXX)
    chmod 700 "$dir"
    "$0" run "$dir" "$set" &
    pid=$!
    export PULSE_SERVER="unix:$dir/native" PULSE_COOKIE="$dir/config/pulse/cookie"
    until pactl info >/dev/null 2>&1; do
        if gone "$pid" || [ $tries -ge 200 ]; then
            cat "$dir/pulse.log" >&2 || true
            stop_server "$pid" "$dir"
            echo "the test sound server did not start" >&2
            exit 1
        fi
        sleep 0.05
        tries=$((tries + 1))
    done
    printf 'export PULSE_SERVER=%q PULSE_COOKIE=%q PULSE_TEST_DIR=%q PULSE_TEST_PID=%q\n' \
        "$PULSE_SERVER" "$PULSE_COOKIE" "$dir" "$pid"
}

case "${1:-}" in
    run) shift; [ $# -ge 1 ] || { echo "usage: $0 run DIR [unit|no-unit]" >&2; exit 2; }; run "$@" ;;
    start) shift; start "$@" ;;
    stop) stop_server "${PULSE_TEST_PID:-}" "${PULSE_TEST_DIR:-}" ;;
    *) echo "usage: $0 run DIR [SET] | start [SET] | stop   (SET: unit or no-unit)" >&2; exit 2 ;;
esac
