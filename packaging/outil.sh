#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# outil.sh [--muet] <tool> <arguments>...: runs a checking tool as a test. Exits 77 (skipped)
# when the tool is not installed. With --muet, any output of the tool also fails the test:
# for tools that report their warnings and hints without failing.
muet=false
if [ "$1" = --muet ]; then
    muet=true
    shift
fi
if ! command -v "$1" >/dev/null 2>&1; then
    echo "$1 n'est pas installé : vérification sautée"
    exit 77
fi
sortie=$("$@" 2>&1)
code=$?
[ -n "$sortie" ] && printf '%s\n' "$sortie"
if [ "$code" -ne 0 ]; then
    exit "$code"
fi
if $muet && [ -n "$sortie" ]; then
    echo "$1 a signalé des remarques"
    exit 1
fi
exit 0
