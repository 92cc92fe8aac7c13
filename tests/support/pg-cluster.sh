#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for one test run, in a temporary folder:
#   pg-cluster.sh start STATE CLI   initdb, start on a free local port, make the
#                                   template database (schema and catalogue) with
#                                   the command-line tool, write PORT/DIR to STATE
#   pg-cluster.sh stop STATE        stop the cluster and remove its folder
# Run as root (CI), the cluster belongs to the `postgres` user, as the server
# refuses to run as root. Nothing outside the temporary folder changes. When
# no server can be started, STATE says why and the server tests skip.
set -uo pipefail
action=${1:?start|stop}
state=${2:?state file}

stop_cluster() {
  [ -f "$state" ] || return 0
  # shellcheck disable=SC1090
  . "$state"
  if [ -n "${DIR:-}" ] && [ -d "$DIR/data" ]; then
    run_as "$BIN/pg_ctl" -D "$DIR/data" -m immediate -w stop >/dev/null 2>&1
    rm -rf "$DIR"
  fi
  rm -f "$state"
}

run_as() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

unavailable() {
  echo "UNAVAILABLE=\"$1\"" >"$state"
  echo "Servidor de pruebas no disponible: $1 (las pruebas con PostgreSQL se omiten)"
  [ -n "${DIR:-}" ] && rm -rf "$DIR"
  exit 0
}

case "$action" in
stop)
  stop_cluster
  exit 0
  ;;
start)
  cli=${3:?command-line tool}
  stop_cluster
  BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$BIN" ] && [ -x "$BIN/initdb" ] || unavailable "PostgreSQL no está instalado"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then unavailable "no existe el usuario postgres"; fi
  DIR=$(mktemp -d "${TMPDIR:-/tmp}/cv-pgtest.XXXXXX")
  chmod 755 "$DIR"
  [ "$(id -u)" -eq 0 ] && chown postgres "$DIR"
  run_as "$BIN/initdb" -D "$DIR/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >"$DIR/initdb.log" 2>&1 \
    || unavailable "initdb falló ($(tail -n 1 "$DIR/initdb.log"))"
  # One role must give its password: the tests of a refused login use it.
  { echo "host all cv_password_user 127.0.0.1/32 scram-sha-256"; cat "$DIR/data/pg_hba.conf"; } >"$DIR/hba" \
    && run_as cp "$DIR/hba" "$DIR/data/pg_hba.conf"
  started=""
  for _ in 1 2 3 4 5 6 7 8; do
    PORT=$((20000 + RANDOM % 30000))
    if run_as "$BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 30 \
      -o "-p $PORT -k $DIR -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null 2>&1; then
      started=1
      break
    fi
  done
  [ -n "$started" ] || unavailable "el servidor no arrancó ($(tail -n 1 "$DIR/server.log" 2>/dev/null))"
  psql() { run_as "$BIN/psql" -h "$DIR" -p "$PORT" -U postgres -v ON_ERROR_STOP=1 -q "$@"; }
  psql -d postgres -c "create database cv_template" -c "create role cv_password_user login password 'cv-secret'" \
    >/dev/null || unavailable "no se pudo crear la base plantilla"
  folder="$DIR/template-folder"
  mkdir -p "$folder"
  QT_QPA_PLATFORM=offscreen "$cli" --data-dir "$folder" init --server "postgresql://postgres@127.0.0.1:$PORT/cv_template" \
    >"$DIR/init.log" 2>&1 || unavailable "init --server falló ($(tail -n 1 "$DIR/init.log"))"
  printf 'DIR=%q\nPORT=%q\nBIN=%q\n' "$DIR" "$PORT" "$BIN" >"$state"
  echo "Servidor de pruebas en 127.0.0.1:$PORT ($DIR)"
  ;;
*)
  echo "uso: $0 start|stop STATE [CLI]" >&2
  exit 2
  ;;
esac
