#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The school-server benchmark in a throwaway PostgreSQL cluster of its own; a message and nothing
# else where PostgreSQL's test tools are not installed.
#
#   ecole.sh BENCH_PROGRAM
set -eu
if ! command -v pg_virtualenv >/dev/null 2>&1; then
    echo "pg_virtualenv absent (paquets postgresql et postgresql-common) : banc du serveur sauté"
    exit 0
fi
exec flock -w 600 /tmp/tivarel-pg_virtualenv.lock pg_virtualenv -o fsync=off "$@"
