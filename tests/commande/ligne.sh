#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ligne.sh <program> <version> <manual page>...
#
# The command line of the built program, run without any display (no DISPLAY, and Qt's platform
# unset or xcb, which could not start without one): the help and the version in French on the
# standard output with status 0, a wrong use with a French message on the standard error and
# status 2, the whole table of words, the record book's exports alone and together, to files, to
# the standard output and to files the program cannot write, and every option of the help listed
# in each manual page.
set -uo pipefail
# With pipefail, «producer | grep -q» fails now and then: grep ends at the first match, and a
# producer that still has output to write dies of SIGPIPE (status 141), depending on how the two
# are scheduled. A text a check searches is therefore read whole first, then given to grep.

programme=$1
version=$2
shift 2
pages=("$@")

temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
unset DISPLAY WAYLAND_DISPLAY
# A record book, settings and no school's server of the test's own.
export XDG_DATA_HOME=$temp/donnees XDG_CONFIG_HOME=$temp/reglages XDG_CONFIG_DIRS=$temp/systeme
export TIVAREL_CARNET_SERVEUR=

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

# The record book's exports, alone, together and with other options, run in a folder of their
# own with the standard output into a pipe (as « | tableur » would be).
# export <status> <standard output: series, exercices, - (empty) or text> <stderr text, or ->
#        <files written, each FILE:series or FILE:exercices, or -> <args>...
# A file not listed must not exist, nor a file named «-»; FILE is under $csv.
csv=$temp/csv
entete_series=$(printf '\xEF\xBB\xBF\xC3\xA9l\xC3\xA8ve;d\xC3\xA9but;dur\xC3\xA9e')
entete_exercices=$(printf '\xEF\xBB\xBF\xC3\xA9l\xC3\xA8ve;d\xC3\xA9but de la s\xC3\xA9rie')
entete_classe=$(printf '\xEF\xBB\xBF\xC3\xA9l\xC3\xA8ve;derni\xC3\xA8re s\xC3\xA9rie')
# commence <file> <series|exercices>: the file begins as that export does.
commence() {
    local attendu=entete_$2
    [ "$(head -c "$(printf %s "${!attendu}" | wc -c)" "$1" 2>/dev/null)" = "${!attendu}" ]
}
# A device that is always full, of the test's own (never the system's /dev/full, which a program
# that renamed a copy onto its target would replace): only where device nodes can be made.
peut_creer_peripherique=false
mknod "$temp/essai" c 1 7 2>/dev/null && peut_creer_peripherique=true
export() {
    local statut=$1 sortie=$2 erreur=$3 fichiers=$4
    shift 4
    rm -rf "$csv" && mkdir -p "$csv" && touch "$csv/fichier"
    local attendus=(fichier)
    if $peut_creer_peripherique; then
        mknod "$csv/plein" c 1 7 && attendus+=(plein)
    fi
    local quoi="tivarel $*"
    (
        cd "$csv" && env -u QT_QPA_PLATFORM timeout 10 "$programme" "$@" 2>"$temp/err"
        echo $? >"$temp/code"
    ) | cat >"$temp/out"
    local code
    code=$(cat "$temp/code")
    [ "$code" -eq "$statut" ] || echec "$quoi : code $code au lieu de $statut ($(cat "$temp/err"))"
    case $sortie in
    -) [ ! -s "$temp/out" ] || echec "$quoi : sortie inattendue : $(head -c 200 "$temp/out")" ;;
    series | exercices | classe)
        commence "$temp/out" "$sortie" ||
            echec "$quoi : la sortie n'est pas l'export des $sortie : $(head -c 200 "$temp/out")"
        ;;
    *) grep -qF -- "$sortie" "$temp/out" || echec "$quoi : « $sortie » manque dans la sortie" ;;
    esac
    if [ "$erreur" = - ]; then
        [ ! -s "$temp/err" ] || echec "$quoi : erreur inattendue : $(cat "$temp/err")"
    else
        grep -qF -- "$erreur" "$temp/err" || echec "$quoi : « $erreur » manque dans : $(cat "$temp/err")"
        # Wholly French: none of the system's English words.
        ! grep -qiE -- 'no such|denied|no space|is a directory|not a directory|not writable|filename|read-only' \
            "$temp/err" || echec "$quoi : message en anglais : $(cat "$temp/err")"
    fi
    if [ "$fichiers" != - ]; then
        for f in $fichiers; do
            local nom=${f%%:*} genre=${f#*:}
            attendus+=("$nom")
            commence "$csv/$nom" "$genre" ||
                echec "$quoi : $nom n'est pas l'export des $genre"
        done
    fi
    local present
    for present in "$csv"/* "$csv"/.[!.]*; do
        [ -e "$present" ] || continue
        [[ " ${attendus[*]} " == *" $(basename "$present") "* ]] ||
            echec "$quoi : fichier inattendu $(basename "$present")"
    done
}

export 0 - - a.csv:series --carnet-csv a.csv
export 0 - - b.csv:exercices --carnet-exercices-csv b.csv
# Both exports in one run, in either order.
export 0 - - "a.csv:series b.csv:exercices" --carnet-csv a.csv --carnet-exercices-csv b.csv
export 0 - - "a.csv:series b.csv:exercices" --carnet-exercices-csv=b.csv --carnet-csv=a.csv
# «-» is the standard output, and so is /dev/stdout, even into a pipe.
export 0 series - - --carnet-csv -
export 0 exercices - - --carnet-exercices-csv -
export 0 exercices - a.csv:series --carnet-csv a.csv --carnet-exercices-csv -
export 0 series - - --carnet-csv /dev/stdout
# The overview of the class, alone or with the two others, to a file or the standard output.
export 0 - - c.csv:classe --classe-csv c.csv
export 0 classe - - --classe-csv -
export 0 classe - "a.csv:series b.csv:exercices" \
    --carnet-csv a.csv --classe-csv - --carnet-exercices-csv b.csv
# Combinations that would leave a request undone are refused, with nothing written.
refus="Essayez « tivarel --help »."
export 2 - "--nombres ne va pas avec --carnet-csv" - --nombres --carnet-csv a.csv
export 2 - "--nombres ne va pas avec --carnet-csv" - --carnet-exercices-csv - --nombres
export 2 - "--orthographe et --pays vont avec --nombres" - --carnet-csv a.csv --pays suisse
export 2 - "--carnet-csv est donnée deux fois" - --carnet-csv a.csv --carnet-csv b.csv
export 2 - "dans le même fichier" - --carnet-csv a.csv --carnet-exercices-csv ./a.csv
export 2 - "sur la sortie standard" - --carnet-csv - --carnet-exercices-csv -
export 2 - "$refus" - --carnet-csv a.csv --carnet-exercices-csv a.csv
export 2 - "--carnet-exercices-csv attend un nom de fichier." - --carnet-exercices-csv=
export 2 - "--nombres ne va pas avec --carnet-csv, --carnet-exercices-csv, --classe-csv ni --bilan" - \
    --classe-csv c.csv --nombres
export 2 - "--classe-csv est donnée deux fois" - --classe-csv a.csv --classe-csv b.csv
export 2 - "--carnet-exercices-csv et --classe-csv ne peuvent pas écrire dans le même fichier" - \
    --carnet-csv a.csv --carnet-exercices-csv b.csv --classe-csv ./b.csv
export 2 - "--classe-csv attend un nom de fichier." - --classe-csv=
# A file that cannot be written: why, in French, for each kind of fault; the other export still
# written.
export 2 - "ne peut pas être écrit : son dossier n'existe pas." - --carnet-csv absent/a.csv
export 2 - "ne peut pas être écrit : c'est un dossier." - --carnet-csv .
export 2 - "ne peut pas être écrit : un élément du chemin n'est pas un dossier." - \
    --carnet-csv fichier/a.csv
if $peut_creer_peripherique; then
    export 2 - "ne peut pas être écrit : le disque est plein." - --carnet-csv plein
    [ -c "$csv/plein" ] || echec "tivarel --carnet-csv plein : le périphérique a été remplacé"
fi
export 2 - "absent/b.csv ne peut pas être écrit" a.csv:series \
    --carnet-csv a.csv --carnet-exercices-csv absent/b.csv
# A named pipe is written in place (a copy renamed onto it would replace it), and stays a pipe.
rm -rf "$csv" && mkdir -p "$csv" && mkfifo "$csv/tube"
timeout 10 cat "$csv/tube" >"$temp/tube" &
lecteur=$!
env -u QT_QPA_PLATFORM timeout 10 "$programme" --carnet-exercices-csv "$csv/tube" 2>"$temp/err" ||
    echec "tivarel --carnet-exercices-csv tube : $(cat "$temp/err")"
wait "$lecteur"
[ -p "$csv/tube" ] && commence "$temp/tube" exercices ||
    echec "tivarel --carnet-exercices-csv tube : le tube n'a pas reçu l'export"
# /dev/stdout onto a file the shell holds open to append to: added to it, what was there kept.
echo avant >"$csv/journal"
env -u QT_QPA_PLATFORM timeout 10 "$programme" --carnet-csv /dev/stdout >>"$csv/journal" 2>"$temp/err" ||
    echec "tivarel --carnet-csv /dev/stdout >> journal : $(cat "$temp/err")"
[ "$(head -n 1 "$csv/journal")" = avant ] && tail -n +2 "$csv/journal" >"$temp/ajout" &&
    commence "$temp/ajout" series || echec "tivarel --carnet-csv /dev/stdout >> journal : $(head -c 100 "$csv/journal")"
# The help and the version come before any other option, as their descriptions say.
export 0 "Utilisation : tivarel" - - --carnet-csv a.csv --help

# The worksheets: good runs write an A4 PDF that poppler reads (status 0, nothing on the standard
# error); bad values are refused in French with status 2 and nothing written.
# fiche <status> <stderr text, or -> <args>...: run in a folder of its own, its output into a pipe;
# on success the file «f.pdf» (or the standard output for «-») holds the PDF.
fiches=$temp/fiches
fiche() {
    local statut=$1 erreur=$2
    shift 2
    rm -rf "$fiches" && mkdir -p "$fiches"
    local quoi="tivarel $*"
    (
        cd "$fiches" && env -u QT_QPA_PLATFORM timeout 20 "$programme" "$@" 2>"$temp/err"
        echo $? >"$temp/code"
    ) | cat >"$temp/out"
    local code
    code=$(cat "$temp/code")
    [ "$code" -eq "$statut" ] || echec "$quoi : code $code au lieu de $statut ($(cat "$temp/err"))"
    if [ "$erreur" = - ]; then
        [ ! -s "$temp/err" ] || echec "$quoi : erreur inattendue : $(cat "$temp/err")"
    else
        grep -qF -- "$erreur" "$temp/err" || echec "$quoi : « $erreur » manque dans : $(cat "$temp/err")"
        # A wrong value sends to the help; a file that cannot be written does not.
        [[ $erreur == *"ne peut pas être écrit"* ]] || grep -qF "Essayez « tivarel --help »." "$temp/err" ||
            echec "$quoi : sans renvoi à l'aide"
    fi
    if [ "$statut" -eq 0 ]; then
        local pdf=$fiches/f.pdf
        [ -s "$pdf" ] || { pdf=$temp/out.pdf && cp "$temp/out" "$pdf"; }
        grep -q "^Page size:.*(A4)" <<<"$(pdfinfo "$pdf" 2>/dev/null)" ||
            echec "$quoi : pas un PDF A4 ($(head -c 100 "$pdf"))"
    else
        [ -z "$(ls -A "$fiches")" ] && [ ! -s "$temp/out" ] || echec "$quoi : a écrit quelque chose"
    fi
}
if command -v pdfinfo >/dev/null; then
    fiche 0 - --fiche f.pdf
    fiche 0 - --fiche f.pdf --de 70 --a 99 --combien 40 --exercice ecrire --graine 12 \
        --orthographe rectifiée --pays Suisse
    fiche 0 - --fiche=f.pdf --de 99990 --combien 10
    fiche 0 - --fiche - --exercice lire --graine 0
    fiche 0 - -fiche f.pdf -a 5
    fiche 2 "valeur « 9 » pour --combien : un nombre entier de 10 à 40." --fiche f.pdf --combien 9
    fiche 2 "valeur « 41 » pour --combien" --fiche f.pdf --combien 41
    fiche 2 "valeur « 100000 » pour --a : un nombre entier de 0 à 99999." --fiche f.pdf --a 100000
    fiche 2 "valeur « -1 » pour --de" --fiche f.pdf --de -1
    fiche 2 "valeur « 1,5 » pour --de" --fiche f.pdf --de 1,5
    fiche 2 "--de 50 dépasse --a 10." --fiche f.pdf --de 50 --a 10
    fiche 2 "valeur inconnue « compter » pour --exercice (lire ou ecrire)." --fiche f.pdf --exercice compter
    fiche 2 "valeur inconnue « espagne » pour --pays" --fiche f.pdf --pays espagne
    fiche 2 "valeur « x » pour --graine" --fiche f.pdf --graine x
    fiche 2 "--fiche attend un nom de fichier." --fiche=
    fiche 2 "--fiche est donnée deux fois." --fiche f.pdf --fiche g.pdf
    fiche 2 "--fiche ne va pas avec --nombres" --fiche f.pdf --nombres
    fiche 2 "--fiche ne va pas avec --nombres, --carnet-csv" --carnet-csv a.csv --fiche f.pdf
    fiche 2 "--graine va avec --fiche." --graine 3
    fiche 2 "--exercice va avec --fiche." --nombres --exercice lire
    fiche 2 "ne peut pas être écrit : son dossier n'existe pas." --fiche absent/f.pdf
    # The same seed gives the same sheet: the same text, page by page.
    for n in 1 2; do
        env -u QT_QPA_PLATFORM "$programme" --fiche "$temp/meme$n.pdf" --a 999 --graine 5 2>&1
        pdftotext -layout "$temp/meme$n.pdf" "$temp/meme$n.txt"
    done
    cmp -s "$temp/meme1.txt" "$temp/meme2.txt" || echec "--graine 5 : deux fiches différentes"
fi

# A child's account: the record book given a child (Léa, two series, seven exercises) through
# sqlite3 once the program has made it; the account written as an A4 PDF, fonts embedded, that
# qpdf finds sound, holding the child's figures (its text normalised with NFKC: Qt shapes
# ligatures), and its first page drawn into the captures. Bad values are refused as the
# worksheet's are, with nothing written.
if command -v pdfinfo >/dev/null && command -v sqlite3 >/dev/null; then
    carnet=$XDG_DATA_HOME/Tivarel/Tivarel/carnet.sqlite
    env -u QT_QPA_PLATFORM "$programme" --carnet-csv - >/dev/null 2>&1
    sqlite3 "$carnet" "
        INSERT INTO series (id, eleve, debut_utc, decalage, minimum, maximum, reussis, secondes,
                            rendement, poste, orthographe, pays)
        VALUES ('s1', 'Léa', 1780000000, 7200, 0, 100, 3, 60, 3, 'p', 'traditionnelle', 'france'),
               ('s2', 'Léa', 1780090000, 7200, 0, 100, 4, 80, 3.5, 'p', 'traditionnelle', 'belgique'),
               ('s3', 'Tom', 1780095000, 7200, 0, 10, 1, 10, 6, 'p', 'traditionnelle', 'france');
        INSERT INTO exercices (id, serie, numero, nombre, reussi, secondes, frappes)
        VALUES ('e1', 's1', 1, 97, 1, 31.5, 2), ('e2', 's1', 2, 71, 1, 12.25, 2),
               ('e3', 's1', 3, 5, 1, 2, 1), ('e4', 's2', 1, 97, 1, 28.5, 2),
               ('e5', 's2', 2, 42, 1, 4, 2), ('e6', 's2', 3, 80, 1, 9, 2),
               ('e7', 's2', 4, 16, 1, 3, 2), ('e8', 's3', 1, 7, 1, 10, 1);" ||
        echec "le carnet du bilan n'a pas pu être rempli"
    fiche 0 - --bilan f.pdf --eleve Léa
    fiche 0 - --bilan=- --eleve " LÉA "
    fiche 0 - --eleve léa --bilan -
    fiche 2 "« Zoé » n'est pas dans le carnet de la classe." --bilan f.pdf --eleve Zoé
    fiche 2 "« Lea » n'est pas dans le carnet de la classe." --bilan f.pdf --eleve Lea
    fiche 2 "--bilan attend l'élève : --eleve NOM." --bilan f.pdf
    fiche 2 "--eleve va avec --bilan." --eleve Léa
    fiche 2 "--eleve va avec --bilan." --carnet-csv a.csv --eleve Léa
    fiche 2 "--eleve attend le nom d'un élève." --bilan f.pdf --eleve=" "
    fiche 2 "--bilan attend un nom de fichier." --bilan= --eleve Léa
    fiche 2 "--bilan est donnée deux fois." --bilan f.pdf --bilan g.pdf --eleve Léa
    fiche 2 "--eleve est donnée deux fois." --bilan f.pdf --eleve Léa --eleve Tom
    fiche 2 "--carnet-csv et --bilan ne peuvent pas écrire dans le même fichier" \
        --carnet-csv f.pdf --bilan ./f.pdf --eleve Léa
    fiche 2 "--classe-csv et --bilan ne peuvent pas écrire toutes les deux sur la sortie standard" \
        --bilan - --classe-csv /dev/stdout --eleve Léa
    fiche 2 "--nombres ne va pas avec --carnet-csv, --carnet-exercices-csv, --classe-csv ni --bilan" \
        --nombres --bilan f.pdf --eleve Léa
    fiche 2 "--fiche ne va pas avec --nombres, --carnet-csv, --carnet-exercices-csv, --classe-csv ni --bilan" \
        --fiche f.pdf --bilan g.pdf --eleve Léa
    fiche 2 "--orthographe et --pays vont avec --nombres ou --fiche." --bilan f.pdf --eleve Léa --pays suisse
    fiche 2 "ne peut pas être écrit : son dossier n'existe pas." --bilan absent/f.pdf --eleve Léa
    # With the CSV exports, the book read once: both written.
    rm -rf "$fiches" && mkdir -p "$fiches"
    (cd "$fiches" && env -u QT_QPA_PLATFORM timeout 20 "$programme" --bilan b.pdf --eleve Léa \
        --classe-csv c.csv 2>"$temp/err") || echec "--bilan avec --classe-csv : $(cat "$temp/err")"
    commence "$fiches/c.csv" classe && pdfinfo "$fiches/b.pdf" >/dev/null 2>&1 ||
        echec "--bilan avec --classe-csv : les deux fichiers ne sont pas écrits"

    # The account's content, read back.
    bilan=$temp/bilan.pdf
    env -u QT_QPA_PLATFORM timeout 20 "$programme" --bilan - --eleve léa >"$bilan" 2>"$temp/err" ||
        echec "--bilan - : $(cat "$temp/err")"
    pdftotext -layout "$bilan" - | python3 -c \
        'import sys, unicodedata; print(unicodedata.normalize("NFKC", sys.stdin.read()))' |
        tr -s ' ' | sed -E 's/([0-9]) s( |$)/\1s\2/g' >"$temp/bilan.txt"
    # Léa's name, the period, the chart's title and axis (text in the PDF: drawn in vectors), the
    # two series the most recent first (at the local time, as date writes it), the kinds of numbers,
    # the slowest numbers with their medians and their words in the last series' country (a unit
    # after a figure read as one word: pdftotext keeps the space or not).
    for attendu in "Bilan de Léa" "Période : tout" "Rendement par minute de Léa" "Rendement/mn" \
        "Ses séries" "Les nombres difficiles" "Les plus lents" \
        "$(date -d @1780090000 '+%d/%m/%Y %H:%M') 0 à 100 4 00:01:20 3,5" \
        "$(date -d @1780000000 '+%d/%m/%Y %H:%M') 0 à 100 3 00:01:00 3" \
        "70 à 79 1 12,3s" "80 à 99 3 28,5s" \
        "97 30s nonante-sept" "71 12,3s septante et un" "80 9s quatre-vingts" \
        "Bilan de Léa — page 1 sur 1"; do
        grep -qF -- "$attendu" "$temp/bilan.txt" || echec "--bilan : « $attendu » manque dans : $(cat "$temp/bilan.txt")"
    done
    # Tom's series is not Léa's.
    ! grep -qE "0 à 10 1|Tom" "$temp/bilan.txt" || echec "--bilan de Léa montre Tom"
    grep -q "^Page size:.*(A4)" <<<"$(pdfinfo "$bilan")" || echec "--bilan : pas en A4"
    [ "$(pdffonts "$bilan" | awk 'NR > 2 && $(NF - 4) != "yes"' | wc -l)" -eq 0 ] &&
        [ "$(pdffonts "$bilan" | awk 'NR > 2' | wc -l)" -gt 0 ] ||
        echec "--bilan : une police n'est pas incluse : $(pdffonts "$bilan")"
    qpdf --check "$bilan" >/dev/null 2>&1 || echec "--bilan : qpdf --check : $(qpdf --check "$bilan" 2>&1 | tail -3)"
    if [ -n "${TIVAREL_CAPTURES:-}" ]; then
        mkdir -p "$TIVAREL_CAPTURES"
        pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$bilan" "$TIVAREL_CAPTURES/bilan_ligne_de_commande" ||
            echec "--bilan : la page 1 n'a pas pu être dessinée"
    fi

    # A child of 333 series, ten minutes apart, each of one five-digit number (long words): the
    # account keeps to two pages, the 24 most recent series listed, the 25th not, a line for the
    # 309 older ones, and every exercise counted in the kinds of numbers.
    sqlite3 "$carnet" "
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 332)
        INSERT INTO series (id, eleve, debut_utc, decalage, minimum, maximum, reussis, secondes,
                            rendement, poste, orthographe, pays)
        SELECT 'n' || i, 'Noé', 1781000000 + 600 * i, 7200, 70000, 99999, 1, 60, 1 + i % 5, 'p',
               'traditionnelle', 'france' FROM n;
        INSERT INTO exercices (id, serie, numero, nombre, reussi, secondes, frappes)
        SELECT 'x' || substr(id, 2), id, 1, 70000 + (CAST(substr(id, 2) AS INTEGER) * 7919) % 29999,
               1, 5 + CAST(substr(id, 2) AS INTEGER) % 40, 5
        FROM series WHERE eleve = 'Noé';" || echec "les 333 séries de Noé n'ont pas pu être écrites"
    env -u QT_QPA_PLATFORM timeout 20 "$programme" --bilan - --eleve Noé >"$bilan" 2>"$temp/err" ||
        echec "--bilan de Noé : $(cat "$temp/err")"
    pdftotext -layout "$bilan" - | python3 -c \
        'import sys, unicodedata; print(unicodedata.normalize("NFKC", sys.stdin.read()))' |
        tr -s ' ' | sed -E 's/([0-9]) s( |$)/\1s\2/g' >"$temp/noe.txt"
    pages_noe=$(pdfinfo "$bilan" | awk '/^Pages:/ { print $2 }')
    [ "${pages_noe:-0}" -ge 1 ] && [ "$pages_noe" -le 2 ] || echec "--bilan de Noé : $pages_noe pages"
    for attendu in "$(date -d @$((1781000000 + 600 * 332)) '+%d/%m/%Y %H:%M') 70000 à 99999 1 00:01:00 3" \
        "$(date -d @$((1781000000 + 600 * 309)) '+%d/%m/%Y %H:%M') 70000 à 99999 1 00:01:00 5" \
        "... et 309 séries plus anciennes de la période, dans la courbe ci-dessus." \
        "les milliers 333" "Rendement par minute de Noé" "Les plus lents" \
        "Bilan de Noé — page $pages_noe sur $pages_noe"; do
        grep -qF -- "$attendu" "$temp/noe.txt" || echec "--bilan de Noé : « $attendu » manque dans : $(cat "$temp/noe.txt")"
    done
    ! grep -qF "$(date -d @$((1781000000 + 600 * 308)) '+%d/%m/%Y %H:%M')" "$temp/noe.txt" ||
        echec "--bilan de Noé : la 25e série est listée"
    if [ -n "${TIVAREL_CAPTURES:-}" ]; then
        pdftoppm -r 60 -png "$bilan" "$TIVAREL_CAPTURES/bilan_333_series" ||
            echec "--bilan de Noé : les pages n'ont pas pu être dessinées"
    fi
fi

# The teacher's code for the whole computer, written into the school's file of a temporary
# XDG_CONFIG_DIRS (never /etc): as root, two lines of the standard input give an Argon2id string
# in a file every account reads, the digits nowhere, neither in the file nor on either stream; a
# refused code, a missing line or another option change nothing; as another user, status 2.
# Root is faked where the test is not run as root (a user namespace), and dropped where it is.
code_ecole() {
    local utilisateur=$1 entree=$2
    shift 2
    local lanceur=()
    if [ "$utilisateur" = root ] && [ "$(id -u)" -ne 0 ]; then
        lanceur=(unshare --map-root-user)
    elif [ "$utilisateur" != root ] && [ "$(id -u)" -eq 0 ]; then
        lanceur=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    printf "$entree" | XDG_CONFIG_DIRS=$temp/ecole:/etc/xdg env -u QT_QPA_PLATFORM timeout 10 \
        "${lanceur[@]}" "$programme" --code-enseignant "$@" >"$temp/out" 2>"$temp/err"
}
conf_ecole=$temp/ecole/Tivarel/Tivarel.conf
if unshare --map-root-user true 2>/dev/null || [ "$(id -u)" -eq 0 ]; then
    code_ecole root '135790\n135790\n'
    code=$?
    [ "$code" -eq 0 ] || echec "--code-enseignant en root : code $code ($(cat "$temp/err"))"
    grep -qF "est enregistré dans $conf_ecole" "$temp/out" ||
        echec "--code-enseignant en root : $(cat "$temp/out")"
    grep -qE '^code="?\$argon2id\$v=19\$m=65536,t=2,p=1\$' "$conf_ecole" ||
        echec "--code-enseignant : pas de chaîne Argon2id dans $(cat "$conf_ecole" 2>&1)"
    [ "$(stat -c %a "$conf_ecole" 2>/dev/null)" = 644 ] ||
        echec "--code-enseignant : le fichier de l'école est en $(stat -c %a "$conf_ecole" 2>&1)"
    ! grep -qF 135790 "$conf_ecole" "$temp/out" "$temp/err" || echec "--code-enseignant écrit le code"
    cp "$conf_ecole" "$temp/conf_avant"
    for refus in '135790\n135791\n:ne sont pas les mêmes' '123\n123\n:4' \
        '135790\n:attend le code deux fois' ':attend le code deux fois'; do
        code_ecole root "${refus%%:*}"
        code=$?
        [ "$code" -eq 2 ] && grep -qF -- "${refus#*:}" "$temp/err" ||
            echec "--code-enseignant « ${refus%%:*} » : code $code ($(cat "$temp/err"))"
        cmp -s "$conf_ecole" "$temp/conf_avant" || echec "--code-enseignant « ${refus%%:*} » a écrit"
    done
    code_ecole root '2468\n2468\n' --nombres
    code=$?
    [ "$code" -eq 2 ] && grep -qF "ne va pas avec --nombres" "$temp/err" ||
        echec "--code-enseignant --nombres : code $code ($(cat "$temp/err"))"
    cmp -s "$conf_ecole" "$temp/conf_avant" || echec "--code-enseignant --nombres a écrit"
fi
if [ "$(id -u)" -ne 0 ] || setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    rm -rf "$temp/ecole"
    code_ecole nobody '135790\n135790\n'
    code=$?
    [ "$code" -eq 2 ] && grep -qF "que seul root peut écrire" "$temp/err" ||
        echec "--code-enseignant hors root : code $code ($(cat "$temp/err"))"
    [ ! -e "$conf_ecole" ] || echec "--code-enseignant hors root a écrit $conf_ecole"
fi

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

# Each long option is in each page's SYNOPSIS, and the description tells of the record book, which
# keeps every series.
for page in "${pages[@]}"; do
    nom=$(basename "$(dirname "$page")")/$(basename "$page")
    synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' "$page")
    for option in $options; do
        [[ $option == --* ]] || continue
        grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" <<<"$synopsis" ||
            echec "$nom : le SYNOPSIS ne nomme pas $option"
    done
    description=$(sed -n '/^\.SH DESCRIPTION/,/^\.SH /p' "$page")
    grep -qF "Menu > Carnet de la classe" <<<"$description" ||
        echec "$nom : la description ne parle pas du carnet de la classe"
done

if [ "$echecs" -ne 0 ]; then
    echo "$echecs vérification(s) en échec"
    exit 1
fi
echo "Ligne de commande vérifiée : $(tr '\n' ' ' <<<"$options")"
