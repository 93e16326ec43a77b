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
# The lock is held by flock alone (--close): a server left running by a killed run must not keep
# it. Under the lock, a cluster pg_virtualenv made (its mark in /etc/postgresql) can only be the
# leftover of a run killed before its cleanup: it is dropped first, mark and all, as that cleanup
# would have (pg_virtualenv refuses to start beside it).
exec flock --close -w 600 /tmp/tivarel-pg_virtualenv.lock sh -c '
    for marque in /etc/postgresql/*/regress/.by_pg_virtualenv; do
        [ "$(id -u)" = 0 ] && [ -f "$marque" ] || continue
        version=$(basename "$(dirname "$(dirname "$marque")")")
        echo "grappe $version/regress laissée par une exécution interrompue : supprimée"
        pg_ctlcluster --mode immediate "$version" regress stop 2>/dev/null || true
        pg_dropcluster "$version" regress 2>/dev/null || rm -rf "/var/lib/postgresql/$version/regress"
        rm -rf "/etc/postgresql/$version/regress"
    done
    exec pg_virtualenv -o fsync=off "$@"' serveur.sh "$@"
