#!/usr/bin/env bash
# Sets up, builds, lays out a ready application folder in app/ and starts
# the desktop program on it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
mkdir -p app
if [ ! -f app/Ulmec.mdb ]; then
  build/src/cartavarra-cli --data-dir app init
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla (DISPLAY); el programa se abre en una pantalla virtual (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/src/cartavarra --data-dir app "$@"
fi
exec build/src/cartavarra --data-dir app "$@"
