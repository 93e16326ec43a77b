#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the school-server tests against a throwaway PostgreSQL cluster of their own, made and
# dropped by pg_virtualenv. Skipped (77) where PostgreSQL's test tools are not installed. As root
# pg_virtualenv uses one cluster name for everyone: a lock keeps two runs on this computer apart.
#
#   serveur.sh TEST_PROGRAM
set -eu
if ! command -v pg_virtualenv >/dev/null 2>&1 || ! command -v pg_ctlcluster >/dev/null 2>&1; then
    echo "pg_virtualenv absent (paquets postgresql et postgresql-common) : tests sautés"
    exit 77
fi
exec flock -w 600 /tmp/tivarel-pg_virtualenv.lock pg_virtualenv -o fsync=off "$@"
