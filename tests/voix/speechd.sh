#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real voice from end to end: a speech-dispatcher of its own, headless, in a temporary HOME
# and XDG folders, whose sound ALSA's file plugin writes to a file (through the null device, as
# espeak-ng makes it: 22050 Hz, 16-bit mono); then tivarel_dire_nombre says numbers with the real voice, one after the
# other, and each must add at least 0.3 s of sound that is not silence to the file (read from
# where the one before ended; the file is never emptied). Status 77 where speech-dispatcher or
# its espeak-ng module cannot run.
#
#   speechd.sh <tivarel_dire_nombre>
set -euo pipefail

programme=$1
# libspeechd reads the voices' list (a thousand lines from espeak-ng) with strstr, which the
# address sanitizer's interceptor checks by measuring the whole rest of the reply at each call:
# minutes in that build, where the program waits for the list. The rest stays checked.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0"
passer() { echo "SKIP: $*" >&2; exit 77; }
command -v speech-dispatcher >/dev/null || passer "speech-dispatcher is not installed"
modules=/usr/lib/speech-dispatcher-modules
[ -x "$modules/sd_espeak-ng" ] || passer "speech-dispatcher-espeak-ng is not installed"

dossier=$(mktemp -d)
serveur=
finir() {
    if [ -n "$serveur" ]; then
        kill "$serveur" 2>/dev/null || true
        wait "$serveur" 2>/dev/null || true
    fi
    rm -rf "$dossier"
}
trap finir EXIT

export HOME=$dossier/maison
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$dossier/run XDG_CONFIG_DIRS=$dossier/systeme
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_DIRS"
mkdir -m 700 "$XDG_RUNTIME_DIR"
son=$dossier/son.raw
cat >"$HOME/.asoundrc" <<ALSA
pcm.!default {
    type file
    slave.pcm "null"
    file "$son"
    format "raw"
}
ALSA

# The computer's configuration, with the sound to ALSA and espeak-ng as the one module.
configuration=$dossier/speech-dispatcher
cp -r /etc/speech-dispatcher "$configuration"
cat >>"$configuration/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
CONF
socket=$XDG_RUNTIME_DIR/speechd.sock
export SPEECHD_ADDRESS=unix_socket:$socket
speech-dispatcher -s -t 0 -C "$configuration" -m "$modules" -c unix_socket -S "$socket" \
    -L "$dossier" -P "$dossier/speechd.pid" >"$dossier/serveur.log" 2>&1 &
serveur=$!
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    kill -0 "$serveur" 2>/dev/null || passer "speech-dispatcher did not start: $(cat "$dossier/serveur.log")"
    sleep 0.1
done
[ -S "$socket" ] || passer "speech-dispatcher opened no socket"

echec=0
lu=0
for cas in "97 france" "82 france" "80080 suisse"; do
    set -- $cas
    statut=0
    mots=$("$programme" "$1" "$2") || statut=$?
    [ "$statut" -eq 77 ] && passer "the voice is unavailable"
    if [ "$statut" -ne 0 ]; then
        echo "FAIL: $1 ($2): status $statut" >&2
        echec=1
        continue
    fi
    taille=$(stat -c %s "$son" 2>/dev/null || echo 0)
    # 16-bit samples at 22050 Hz: 0.3 s is 6615 samples; "not silence" is a sample above 1/100 of
    # the full scale.
    mesure=$(tail -c +"$((lu + 1))" "$son" | od -An -v -t d2 -w2 |
        awk '{ n++; if ($1 > 327 || $1 < -327) fort++ } END { printf "%d %d", n, fort }')
    read -r echantillons forts <<<"$mesure"
    duree=$(awk -v n="$echantillons" 'BEGIN { printf "%.2f", n / 22050 }')
    echo "$1 ($2) «$mots»: ${duree} s of sound, $forts samples above 1 %"
    if [ "$echantillons" -lt 6615 ] || [ "$forts" -lt 1 ]; then
        echo "FAIL: $1 ($2): ${duree} s, $forts loud samples" >&2
        echec=1
    fi
    lu=$taille
done
exit $echec
