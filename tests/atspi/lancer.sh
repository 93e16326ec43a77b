#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lancer.sh <host program> <test script>
#
# Runs the screen-reader test in a desktop of its own, the way a screen reader finds a program:
# a session bus (dbus-daemon --session), a virtual X display on a free number (Xvfb -displayfd),
# and the accessibility bus that Qt and the screen reader meet on (at-spi-bus-launcher, whose bus
# starts the registry daemon), all in a runtime folder of its own, so that two runs never meet.
# Everything started here is stopped here, by its process id, and waited for, however the test
# ends. Exits 77 (skipped) when a piece of the desktop is not installed.
set -uo pipefail

hote=$1
script=$2

for outil in Xvfb dbus-daemon dbus-send gdbus xdotool /usr/bin/python3 \
        /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd timeout tail; do
    if ! command -v "$outil" >/dev/null 2>&1; then
        echo "$outil n'est pas installé : test du lecteur d'écran sauté"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "pyatspi n'est pas installé : test du lecteur d'écran sauté"
    exit 77
fi

temp=$(mktemp -d)
export XDG_RUNTIME_DIR=$temp/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CACHE_HOME=$temp/cache
# The options the test chooses are kept here, not in the user's settings.
export XDG_CONFIG_HOME=$temp/config
enfants=() # started here: killed, then waited for
autres=()  # started by the buses: killed, then waited for until they are gone
arreter() {
    local pid
    for pid in "${autres[@]}" "${enfants[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${autres[@]}"; do
        timeout 10 tail --pid="$pid" -s 0.1 -f /dev/null
    done
    for pid in "${enfants[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$temp"
}
trap arreter EXIT

echec() {
    [ -f "$1" ] && cat "$1"
    echo "ÉCHEC : $2"
    exit 1
}

# Each daemon writes where to reach it on a pipe, once it is ready.
mkfifo "$temp/bus" "$temp/ecran"
dbus-daemon --session --nofork --print-address=3 3>"$temp/bus" >"$temp/dbus.log" 2>&1 &
enfants+=($!)
read -r -t 20 DBUS_SESSION_BUS_ADDRESS <"$temp/bus" || echec "$temp/dbus.log" "pas de bus de session"
export DBUS_SESSION_BUS_ADDRESS

# -noreset: an X server resets when its last client leaves, and the clients here come and go (the
# accessibility bus's launcher, the screen reader looking up the bus, each xdotool): a reset while
# the window is connecting refuses it («could not connect to display»).
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$temp/ecran" >"$temp/xvfb.log" 2>&1 &
enfants+=($!)
read -r -t 20 numero <"$temp/ecran" || echec "$temp/xvfb.log" "Xvfb n'a pas démarré"
export DISPLAY=:$numero

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$temp/atspi.log" 2>&1 &
enfants+=($!)
timeout 20 gdbus wait --session org.a11y.Bus || echec "$temp/atspi.log" "pas de bus d'accessibilité"
adresse=$(dbus-send --session --print-reply=literal --reply-timeout=10000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress) || echec "$temp/atspi.log" "bus d'accessibilité muet"
adresse=${adresse#"${adresse%%[![:space:]]*}"}
# pid <bus name>: the process that owns the name on the accessibility bus.
pid() {
    dbus-send --bus="$adresse" --print-reply=literal --reply-timeout=10000 \
        --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null |
        awk '{ print $2 }'
}
# The accessibility bus's daemon outlives its launcher: it is stopped by its own id.
autres+=("$(pid org.freedesktop.DBus)")

timeout 90 /usr/bin/python3 -B -u "$script" "$hote"
code=$?
registre=$(pid org.a11y.atspi.Registry)
[ -n "$registre" ] && autres+=("$registre")
exit "$code"
