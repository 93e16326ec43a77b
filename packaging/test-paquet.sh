#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# test-paquet.sh <build folder> <source folder> <version> <application id> [cpack]
#
# Builds the Debian package from a configured and built tree, into a temporary folder, then:
# checks its control fields and the owner and mode of every entry; unpacks it and checks where
# each file lies, and that nothing else is there; checks the installed program's hardening
# (hardening-check) and the metainfo's screenshot; validates the installed AppStream tree (when
# appstreamcli is there); runs lintian --pedantic and fails on anything it reports that no
# override explains; and starts the unpacked program on the offscreen platform (and, when Xvfb,
# xdotool and xprop are installed, on a virtual X display until its window is mapped, checking
# that the window's class is the desktop entry's StartupWMClass).
# Exits 77 (skipped) when a tool it needs is missing.
set -uo pipefail

construction=$1
sources=$2
version=$3
id=$4
cpack=${5:-cpack}

for outil in "$cpack" dpkg dpkg-deb dpkg-shlibdeps lintian hardening-check gzip timeout; do
    if ! command -v "$outil" >/dev/null 2>&1; then
        echo "$outil n'est pas installé : test du paquet sauté"
        exit 77
    fi
done

temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

echecs=0
echec() {
    echo "ÉCHEC : $*"
    echecs=$((echecs + 1))
}

# --- Building the package ---

if ! "$cpack" -G DEB --config "$construction/CPackConfig.cmake" -B "$temp/paquet" \
        >"$temp/cpack.log" 2>&1; then
    cat "$temp/cpack.log"
    echo "ÉCHEC : cpack n'a pas construit le paquet"
    exit 1
fi
architecture=$(dpkg --print-architecture)
deb=$temp/paquet/tivarel_${version}_${architecture}.deb
if [ ! -f "$deb" ]; then
    cat "$temp/cpack.log"
    ls -l "$temp/paquet"
    echo "ÉCHEC : pas de paquet $(basename "$deb")"
    exit 1
fi
echo "Paquet : $(basename "$deb")"

# --- Control fields ---

champ() { dpkg-deb --field "$deb" "$1"; }
attendu() { # <field> <expected value>
    local valeur
    valeur=$(champ "$1")
    [ "$valeur" = "$2" ] || echec "$1 vaut « $valeur » au lieu de « $2 »"
}
attendu Package tivarel
attendu Version "$version"
attendu Architecture "$architecture"
attendu Section education
attendu Recommends "libqt6sql6-psql, qt6-speech-speechd-plugin, speech-dispatcher-espeak-ng"
# The two fonts the window is drawn in, and the libraries dpkg-shlibdeps found.
dependances=$(champ Depends)
noms=$(echo "$dependances" | tr ',' '\n' | sed 's/(.*)//; s/ //g')
for bibliotheque in fonts-comic-neue fonts-ecolier-court libc6 libqt6core6 libqt6gui6 \
    libqt6widgets6 libqt6svg6 libqt6sql6 libqt6sql6-sqlite libqt6charts6 libqt6printsupport6; do
    grep -qx "$bibliotheque" <<<"$noms" ||
        echec "Depends ne nomme pas $bibliotheque : « $dependances »"
done

# --- Owner and mode of every entry ---

while read -r mode proprietaire _ _ _ chemin _; do
    [ "$proprietaire" = root/root ] || echec "$chemin appartient à $proprietaire"
    case $mode in
        drwxr-xr-x | -rw-r--r-- | lrwxrwxrwx) ;;
        -rwxr-xr-x) [ "$chemin" = ./usr/lib/tivarel/tivarel ] ||
            echec "$chemin est exécutable" ;;
        *) echec "$chemin a le mode $mode" ;;
    esac
done < <(dpkg-deb --contents "$deb")

# --- Files and their places ---

racine=$temp/racine
dpkg-deb --extract "$deb" "$racine"

attendus="usr/bin/tivarel
usr/lib/tivarel/Manuel.txt
usr/lib/tivarel/modules/tivarel-argon2id.so
usr/lib/tivarel/modules/tivarel-classe.so
usr/lib/tivarel/modules/tivarel-impression.so
usr/lib/tivarel/modules/tivarel-speechd.so
usr/lib/tivarel/tivarel
usr/share/applications/$id.desktop
usr/share/doc/tivarel/Manuel.txt
usr/share/doc/tivarel/changelog.gz
usr/share/doc/tivarel/copyright
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/lintian/overrides/tivarel
usr/share/man/fr/man1/tivarel.1.gz
usr/share/man/man1/tivarel.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/tivarel/tivarel.png"
trouves=$(cd "$racine" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$trouves" != "$attendus" ]; then
    echec "contenu du paquet inattendu :"
    diff <(echo "$attendus") <(echo "$trouves")
fi

programme=$racine/usr/lib/tivarel/tivarel
[ -x "$programme" ] && [ "$(head -c 4 "$programme" | od -An -c | tr -d ' ')" = 177ELF ] ||
    echec "usr/lib/tivarel/tivarel n'est pas un programme"

lien=$racine/usr/bin/tivarel
if [ ! -L "$lien" ]; then
    echec "usr/bin/tivarel n'est pas un lien symbolique"
else
    cible=$(readlink "$lien")
    [[ $cible != /* ]] || echec "usr/bin/tivarel est un lien absolu : $cible"
    [ "$(realpath -e "$lien")" = "$(realpath -e "$programme")" ] ||
        echec "usr/bin/tivarel ($cible) ne mène pas au programme"
fi

identique() { # <unpacked file> <source file>
    cmp -s "$racine/$1" "$2" || echec "$1 diffère de $2"
}
identique usr/lib/tivarel/Manuel.txt "$sources/Manuel.txt"
identique usr/share/doc/tivarel/Manuel.txt "$sources/Manuel.txt"
identique "usr/share/applications/$id.desktop" "$sources/packaging/$id.desktop"
identique "usr/share/icons/hicolor/scalable/apps/$id.svg" "$sources/window/pictures/icone.svg"
identique usr/share/tivarel/tivarel.png "$sources/docs/tivarel.png"

# Debian's hardening in the installed program. Source fortification needs an optimised build;
# control-flow protection is required only where dpkg-buildflags asks for it.
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$construction/CMakeCache.txt")
options_durcissement=()
options_lintian=()
case $type in
    Release | RelWithDebInfo) ;;
    *)
        options_durcissement+=(--nofortify)
        # An unoptimised, instrumented build keeps the names of the code in the program: lintian
        # takes the French «Serie» (a series of exercises) for a misspelt English word.
        options_lintian+=(--suppress-tags hardening-no-fortify-functions,spelling-error-in-binary)
        ;;
esac
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS 2>/dev/null |
    grep -q -- -fcf-protection || options_durcissement+=(--nocfprotection)
if ! hardening-check "${options_durcissement[@]}" "$programme" >"$temp/durcissement.log" 2>&1; then
    cat "$temp/durcissement.log"
    echec "le programme installé n'est pas durci comme un paquet Debian (build $type)"
fi

metainfo=$racine/usr/share/metainfo/$id.metainfo.xml
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" ||
    echec "la metainfo ne donne pas la version $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    echec "la metainfo ne lance pas $id.desktop"
grep -qx "Icon=$id" "$racine/usr/share/applications/$id.desktop" ||
    echec "l'entrée de bureau ne nomme pas l'icône $id"

# The screenshot: the README's picture, under its name and with its size in pixels.
capture=$racine/usr/share/tivarel/tivarel.png
taille=$(od -An -tu1 -j16 -N8 "$capture" |
    awk '{ printf "width=\"%d\" height=\"%d\"", \
        (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
grep -Eq "<screenshot type=\"default\">" "$metainfo" ||
    echec "la metainfo n'a pas de capture d'écran par défaut"
grep -Eq "<image type=\"source\" $taille>https://[^<]*/tivarel\.png</image>" "$metainfo" ||
    echec "la capture de la metainfo n'est pas tivarel.png en $taille"

grep -q '^License: GPL-3.0-or-later$' "$racine/usr/share/doc/tivarel/copyright" ||
    echec "le fichier copyright ne nomme pas la licence GPL-3.0-or-later"
premiere=$(gzip -dc "$racine/usr/share/doc/tivarel/changelog.gz" | head -n 1)
[[ $premiere == "tivarel ($version) "* ]] ||
    echec "le changelog ne commence pas par la version $version : « $premiere »"

# The metainfo, the desktop entry and the icon, as they lie together once installed.
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate-tree --no-net "$racine" >"$temp/appstream.log" 2>&1 || {
        cat "$temp/appstream.log"
        echec "appstreamcli refuse l'arborescence installée"
    }
fi

# --- lintian ---

echo "--- lintian"
lintian --pedantic --display-info --tag-display-limit 0 "${options_lintian[@]}" \
    --fail-on error,warning,info,pedantic "$deb"
code=$?
echo "--- lintian : code $code"
[ "$code" -eq 0 ] || echec "lintian signale des remarques que rien n'explique"

# --- Starting the unpacked program ---

# The program has no command line and never ends by itself: still running when stopped after
# 5 s (status 124) means it started, built its table and showed its window without failing.
QT_QPA_PLATFORM=offscreen timeout 5 "$lien" >"$temp/offscreen.log" 2>&1
code=$?
if [ "$code" -ne 124 ]; then
    cat "$temp/offscreen.log"
    echec "le programme installé s'est arrêté tout seul (code $code) sur la plateforme offscreen"
fi

# The command line runs in the program itself.
if ! "$lien" --version >"$temp/version.log" 2>&1 || ! grep -qx "tivarel $version" "$temp/version.log"; then
    cat "$temp/version.log"
    echec "le programme installé ne donne pas sa version"
fi

# On a virtual X display the window manager protocol tells when the window is mapped: wait for
# a visible window named Tivarel, then check that the program is still running.
# The menu entry knows its window by the window's class.
classe=$(sed -n 's/^StartupWMClass=//p' "$racine/usr/share/applications/$id.desktop")
[ -n "$classe" ] || echec "l'entrée de bureau ne donne pas StartupWMClass"
if command -v xvfb-run >/dev/null && command -v xauth >/dev/null &&
        command -v xdotool >/dev/null && command -v xprop >/dev/null; then
    TIVAREL_PROGRAMME=$lien TIVAREL_CLASSE=$classe timeout 60 xvfb-run --auto-servernum bash -c '
        QT_QPA_PLATFORM=xcb "$TIVAREL_PROGRAMME" &
        pid=$!
        fenetre=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tivarel$" | head -n 1)
        classe=$(xprop -id "$fenetre" WM_CLASS 2>&1)
        vivant=0
        kill -0 "$pid" 2>/dev/null || vivant=1
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        [ -n "$fenetre" ] || { echo "pas de fenêtre Tivarel visible"; exit 1; }
        [ "$vivant" -eq 0 ] || { echo "le programme s'\''est arrêté"; exit 1; }
        [ "$classe" = "WM_CLASS(STRING) = \"$TIVAREL_CLASSE\", \"$TIVAREL_CLASSE\"" ] ||
            { echo "classe de la fenêtre : $classe, au lieu de $TIVAREL_CLASSE"; exit 1; }
    ' >"$temp/x11.log" 2>&1
    code=$?
    if [ "$code" -ne 0 ]; then
        cat "$temp/x11.log"
        echec "la fenêtre du programme installé ne s'est pas affichée sur un écran X virtuel"
    else
        echo "Fenêtre Tivarel affichée sur un écran X virtuel"
    fi
else
    echo "xvfb-run, xauth ou xdotool manque : vérification sur écran X virtuel sautée"
fi

if [ "$echecs" -ne 0 ]; then
    echo "$echecs vérification(s) en échec"
    exit 1
fi
echo "Paquet vérifié"
