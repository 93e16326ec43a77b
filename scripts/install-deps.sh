#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Tivarel needs to build, run and test, and nothing else.
# Does nothing when they are all present; otherwise refreshes the package lists first.
set -euo pipefail

packages=(
    g++                  # the C++20 compiler
    make                 # the two quick-start commands
    cmake                # the build description (3.25 or newer)
    ninja-build          # the build tool the presets use
    qt6-base-dev         # Qt Core, Gui, Widgets, PrintSupport (the printer's plug-in) and Test
    qt6-svg-dev          # the pictures, drawn as SVG
    libfontconfig-dev    # asks fontconfig for its sans-serif without loading a font
    qt6-translations-l10n # Qt's own texts (the boxes' context menus) in French
    libqt6sql6-sqlite    # the record book's local file (Qt SQL's SQLite driver)
    libsqlite3-dev       # SQLite's own calls, for the record book's one pass over many exercises
    libqt6sql6-psql      # the school's record book on a PostgreSQL server (Qt SQL's driver)
    qt6-charts-dev       # the chart of a child's progress in the record book
    libqt6opengl6-dev    # qt6-charts-dev's CMake package needs Qt6OpenGL's, which this holds
    qt6-speech-dev       # Qt TextToSpeech, the voice that says the numbers
    qt6-declarative-dev  # qt6-speech-dev's CMake package needs Qt6Qml's, which this holds
    qt6-speech-speechd-plugin # Qt TextToSpeech's speech-dispatcher engine, loaded at run time
    speech-dispatcher    # the speech server the voice talks to (and a screen reader shares)
    speech-dispatcher-espeak-ng # its espeak-ng module: the French voices, offline
    espeak-ng            # espeak-ng's data, read by the test of the voice's phonemes
    libespeak-ng-dev     # espeak-ng's library, with which that test turns words into phonemes
    postgresql           # a throwaway server for the tests of the school's record book
    postgresql-common    # pg_virtualenv, which makes that throwaway cluster
    dbus-daemon          # a session bus for the screen-reader test
    at-spi2-core         # the accessibility bus that screen readers listen on
    python3-pyatspi      # the screen-reader test, an AT-SPI client in Python
    libglib2.0-bin       # gdbus, with which the screen-reader test waits for the AT-SPI bus
    devscripts           # hardening-check, for the package test
    libsodium-dev        # Argon2id, with which the teacher's code is stored (never the code itself)
    libgtest-dev         # tests of the plain C++ library
    poppler-utils        # pdftotext, pdfinfo, pdffonts, pdftoppm: the worksheets' tests read the PDF back
    qpdf                 # qpdf --check: the worksheets' tests check the PDF's structure
    libbenchmark-dev     # the benchmarks
    fonts-comic-neue     # stands in for "Comic Sans MS"
    fonts-ecolier-court  # the French school cursive, stands in for "PlumNAE"
    fonts-ecolier-lignes-court # the same cursive drawn on its Seyès ruling, for the worksheets
    fonts-dejavu-core    # the system sans-serif, stands in for "MS Sans Serif"
    fonts-urw-base35     # the decorative faces fontconfig picks when a font is missing (font test)
    dpkg-dev             # dpkg-shlibdeps, for the Depends field of the Debian package
    lintian              # checks the Debian package
    desktop-file-utils   # desktop-file-validate, checks the desktop entry
    appstream            # appstreamcli, checks the AppStream metainfo
    xvfb                 # a virtual X display, to see the packaged program's window
    xauth                # used by xvfb-run
    pkg-config           # finds libxcb for the test of the titles on a virtual X display
    libxcb1-dev          # reads the titles that the window manager shows, in that test
    xdotool              # waits for the packaged program's window on the virtual display
    clang                # builds the fuzz targets (make fuzz)
    libclang-rt-14-dev   # libFuzzer and clang's sanitizer run times, for the fuzz targets
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
