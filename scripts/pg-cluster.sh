#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: a cluster in a folder of its own, listening on a free local
# port and on a socket in that folder, owned by a user that is not root (the server refuses to run as root).
#   scripts/pg-cluster.sh start FOLDER [PID]
#                                        makes the cluster in FOLDER (which must not exist or be empty),
#                                        starts it and prints its address: postgresql://USER@127.0.0.1:PORT/postgres;
#                                        with PID, the cluster is stopped and removed once that process is gone
#                                        (a test that crashed leaves no server behind)
#   scripts/pg-cluster.sh stop FOLDER    stops it and removes FOLDER
# Exits with 3 when the PostgreSQL server binaries are not installed.
set -euo pipefail

action=${1:-}
folder=${2:-}
watched=${3:-}
if [ -z "$action" ] || [ -z "$folder" ]; then
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
fi

bindir=""
for candidate in /usr/lib/postgresql/*/bin; do
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
        bindir=$candidate
    fi
done
if [ -z "$bindir" ]; then
    echo "The PostgreSQL server binaries are not installed (Debian: postgresql)." >&2
    exit 3
fi

# Runs a command as the cluster's owner.
owner=$(id -un)
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$owner" -- "$@"
    else
        "$@"
    fi
}
if [ "$(id -u)" -eq 0 ]; then
    owner=nobody
fi

case "$action" in
start)
    mkdir -p "$folder"
    folder=$(cd "$folder" && pwd)
    [ "$(id -u)" -eq 0 ] && chown "$owner" "$folder"
    chmod 700 "$folder"
    as_owner "$bindir/initdb" -D "$folder/data" -U "$owner" --auth=trust --encoding=UTF8 --locale=C.UTF-8 \
        >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
    # A port that nothing listens on; the server may still lose it to another one starting at once, and
    # then the next one is tried.
    for attempt in 1 2 3 4 5 6 7 8; do
        port=$((20000 + RANDOM % 40000))
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            continue
        fi
        if as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
            -o "-p $port -c listen_addresses=127.0.0.1 -k $folder -c fsync=off -c full_page_writes=off -c synchronous_commit=off" \
            start >/dev/null 2>&1; then
            echo "$port" >"$folder/port"
            if [ -n "$watched" ]; then
                script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
                setsid bash -c "while kill -0 $watched 2>/dev/null; do sleep 1; done; '$script' stop '$folder'" \
                    </dev/null >/dev/null 2>&1 &
            fi
            echo "postgresql://$owner@127.0.0.1:$port/postgres"
            exit 0
        fi
    done
    cat "$folder/server.log" >&2 || true
    exit 1
    ;;
stop)
    if [ -d "$folder/data" ]; then
        as_owner "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$folder"
    ;;
*)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
