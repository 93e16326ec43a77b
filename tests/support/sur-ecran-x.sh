#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X display of its own, with Qt's X11 platform. The server picks a
# free display number itself (-displayfd), so that tests running side by side never share one.
# Exits 77 (skipped) where Xvfb is not installed.
set -u

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb manque : test sur écran X virtuel sauté"
    exit 77
fi

dossier=$(mktemp -d)
mkfifo "$dossier/affichage"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$dossier/affichage" \
    2>"$dossier/xvfb.log" &
serveur=$!
trap 'kill "$serveur" 2>/dev/null; wait "$serveur" 2>/dev/null; rm -rf "$dossier"' EXIT

if ! read -r -t 30 numero <"$dossier/affichage"; then
    cat "$dossier/xvfb.log"
    echo "Xvfb n'a pas démarré"
    exit 1
fi

DISPLAY=:$numero QT_QPA_PLATFORM=xcb "$@"
