#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ligne.sh <program> <version> <manual page>...
#
# The command line of the built program, run without any display (no DISPLAY, and Qt's platform
# unset or xcb, which could not start without one): the help and the version in French on the
# standard output with status 0, a wrong use with a French message on the standard error and
# status 2, the whole table of words, and every option of the help listed in each manual page.
set -uo pipefail

programme=$1
version=$2
shift 2
pages=("$@")

temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
unset DISPLAY WAYLAND_DISPLAY

echecs=0
echec() {
    echo "ÉCHEC : $*"
    echecs=$((echecs + 1))
}

# cas <expected status> <text expected on stdout, or -> <text expected on stderr, or -> <args>...
# A "-" means that stream must stay empty. The run is bounded: a window that opened would hang.
cas() {
    local statut=$1 sortie=$2 erreur=$3
    shift 3
    for plateforme in "" xcb; do
        if [ -n "$plateforme" ]; then
            QT_QPA_PLATFORM=$plateforme timeout 10 "$programme" "$@" >"$temp/out" 2>"$temp/err"
        else
            env -u QT_QPA_PLATFORM timeout 10 "$programme" "$@" >"$temp/out" 2>"$temp/err"
        fi
        local code=$?
        local quoi="tivarel $* (plateforme « ${plateforme:-aucune} »)"
        [ "$code" -eq "$statut" ] || echec "$quoi : code $code au lieu de $statut ($(cat "$temp/err"))"
        for flux in out:"$sortie" err:"$erreur"; do
            local fichier=$temp/${flux%%:*} attendu=${flux#*:}
            if [ "$attendu" = - ]; then
                [ ! -s "$fichier" ] || echec "$quoi : sortie inattendue : $(cat "$fichier")"
            else
                grep -qF -- "$attendu" "$fichier" ||
                    echec "$quoi : « $attendu » manque dans : $(cat "$fichier")"
            fi
        done
    done
}

cas 0 "Utilisation : tivarel [OPTION]" - --help
cas 0 "Affiche la version et quitte." - -h
cas 0 "tivarel $version" - --version
cas 0 "tivarel $version" - -v
cas 2 - "tivarel : option inconnue « --nimporte »." --nimporte
cas 2 - "Essayez « tivarel --help »." -x
cas 2 - "tivarel : argument inattendu « exercice »." exercice
cas 2 - "tivarel : il manque la valeur d'une option." -platform

# The version line is the whole output.
env -u QT_QPA_PLATFORM "$programme" --version >"$temp/out" 2>&1
[ "$(cat "$temp/out")" = "tivarel $version" ] || echec "--version écrit : $(cat "$temp/out")"

# The whole table of words, the default one as the program holds it: n on line n + 1, the default
# spelling and another one.
table() {
    env -u QT_QPA_PLATFORM "$programme" --nombres "$@" >"$temp/nombres" 2>&1
    local lignes
    lignes=$(wc -l <"$temp/nombres")
    [ "$lignes" -eq 100001 ] || echec "--nombres $* : $lignes lignes au lieu de 100001"
}
table
[ "$(sed -n '98p;100001p' "$temp/nombres" | paste -sd '|')" = "quatre-vingt-dix-sept|cent mille" ] ||
    echec "--nombres : $(sed -n '98p;100001p' "$temp/nombres" | paste -sd '|')"
table --orthographe rectifiee --pays suisse
[ "$(sed -n '82p;99998p' "$temp/nombres" | paste -sd '|')" = "huitante-et-un|nonante-neuf-mille-neuf-cent-nonante-sept" ] ||
    echec "--nombres rectifiee suisse : $(sed -n '82p;99998p' "$temp/nombres" | paste -sd '|')"

# The program alone in a folder, with no plug-in beside it: the help, the version and the table
# need nothing but the program, and open no record book (its data folder stays empty); with only
# a Qt option the window starts (offscreen) and runs until it is asked to end.
seul=$temp/seul
mkdir -p "$seul/donnees"
cp "$programme" "$seul/tivarel"
for arguments in --help --version "--nombres --pays belgique" "-platform offscreen --version"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    XDG_DATA_HOME=$seul/donnees env -u QT_QPA_PLATFORM "$seul/tivarel" $arguments \
        >"$temp/out" 2>"$temp/err"
    code=$?
    [ "$code" -eq 0 ] && [ -s "$temp/out" ] && [ ! -s "$temp/err" ] ||
        echec "tivarel $arguments, seul : code $code ($(head -c 300 "$temp/err"))"
done
[ -z "$(ls -A "$seul/donnees")" ] || echec "les commandes ont écrit : $(ls -A "$seul/donnees")"
# Still running when the bound ends it (status 124): a program that could not start its window
# would have ended before.
XDG_DATA_HOME=$seul/donnees XDG_CONFIG_HOME=$seul/reglages XDG_CACHE_HOME=$seul/cache \
    timeout -s TERM 3 "$seul/tivarel" -platform offscreen >"$temp/out" 2>"$temp/err"
code=$?
[ "$code" -eq 124 ] ||
    echec "tivarel -platform offscreen, seul : code $code au lieu de 124 ($(head -c 300 "$temp/err"))"

# Each option the help names is in each manual page (groff writes a dash as \-).
env -u QT_QPA_PLATFORM "$programme" --help >"$temp/aide"
options=$(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' "$temp/aide" | sed 's/^[ ,]*//' | sort -u)
[ -n "$options" ] || echec "l'aide ne nomme aucune option"
for page in "${pages[@]}"; do
    for option in $options; do
        grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$page" ||
            echec "$(basename "$(dirname "$page")")/$(basename "$page") ne nomme pas $option"
    done
done

if [ "$echecs" -ne 0 ]; then
    echo "$echecs vérification(s) en échec"
    exit 1
fi
echo "Ligne de commande vérifiée : $(tr '\n' ' ' <<<"$options")"
