#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A baresip softphone on loopback, for tests and the demo: a config folder of its own, one
# account without a registrar, no sound hardware (a 440 Hz tone as its microphone, /dev/null
# as its speaker and ring tone) and a control port (the ctrl_tcp module) on 127.0.0.1.
#
#   baresip-instance.sh config DIR USER SIP_PORT CONTROL_PORT
#       Writes DIR/config and DIR/accounts (DIR must exist): the account sip:USER@127.0.0.1:
#       SIP_PORT (baresip also takes SIP_PORT+1), the control port 127.0.0.1:CONTROL_PORT.
#   baresip-instance.sh run DIR [SECONDS]
#       Becomes baresip on DIR (exec; its output goes to DIR/baresip.log), quitting after
#       SECONDS when given. It is ready when the log holds the line "baresip is ready.".
#   baresip-instance.sh ready DIR
#       Waits until the baresip running on DIR is ready (10 s at the most); fails otherwise.
#   baresip-instance.sh free-port [TAKEN...]
#       Prints an even port on 127.0.0.1 on which, and on the next, nothing listens (TCP), and
#       that is none of TAKEN: for SIP_PORT (which takes the next one too) or CONTROL_PORT.
#
# Two instances call each other with `dial sip:USER@127.0.0.1:SIP_PORT` on a control port.
# baresip keeps one control connection at a time: a second client takes it from the first.
set -euo pipefail

usage() {
    echo "usage: $0 config DIR USER SIP_PORT CONTROL_PORT | run DIR [SECONDS] | ready DIR | free-port [TAKEN...]" >&2
    exit 2
}

is_port() {
    [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge 1 ] && [ "$1" -le 65535 ]
}

write_config() { # DIR USER SIP_PORT CONTROL_PORT
    local dir=$1 user=$2 sip=$3 control=$4
    [ -d "$dir" ] || { echo "no such folder: $dir" >&2; exit 2; }
    [[ $user =~ ^[A-Za-z0-9._-]+$ ]] || { echo "bad user name: $user" >&2; exit 2; }
    is_port "$sip" && is_port "$control" || { echo "bad port" >&2; exit 2; }
    # ausine runs at 48 kHz only, so the calls use opus (with g711 alone the answer fails).
    # stdio.so is left out: it needs a terminal on standard input.
    cat >"$dir/config" <<EOF
poll_method		epoll
net_interface		127.0.0.1
sip_listen		127.0.0.1:$sip
audio_player		aufile,/dev/null
audio_source		ausine,440
audio_alert		aufile,/dev/null
module_path		/usr/lib/baresip/modules
module			opus.so
module			ausine.so
module			aufile.so
module			account.so
module			menu.so
module			ctrl_tcp.so
ctrl_tcp_listen		127.0.0.1:$control
EOF
    echo "<sip:$user@127.0.0.1:$sip>;regint=0" >"$dir/accounts"
}

free_port() { # TAKEN...
    local port taken=" $* "
    for _ in $(seq 50); do
        port=$((20000 + 2 * (RANDOM % 20000)))
        if [[ $taken != *" $port "* ]] && ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null &&
            ! (exec 3<>"/dev/tcp/127.0.0.1/$((port + 1))") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    echo "no free ports on 127.0.0.1" >&2
    exit 1
}

case "${1:-}" in
free-port)
    shift
    free_port "$@"
    ;;
config)
    [ $# -eq 5 ] || usage
    write_config "$2" "$3" "$4" "$5"
    ;;
run)
    [ $# -ge 2 ] && [ $# -le 3 ] || usage
    [ -f "$2/config" ] || { echo "no config in $2" >&2; exit 2; }
    lifetime=()
    if [ $# -eq 3 ]; then
        [[ $3 =~ ^[0-9]+$ ]] || usage
        lifetime=(-t "$3")
    fi
    exec baresip -f "$2" "${lifetime[@]}" >"$2/baresip.log" 2>&1 </dev/null
    ;;
ready)
    [ $# -eq 2 ] || usage
    for _ in $(seq 200); do
        grep -q 'baresip is ready.' "$2/baresip.log" 2>/dev/null && exit 0
        sleep 0.05
    done
    exit 1
    ;;
*) usage ;;
esac
