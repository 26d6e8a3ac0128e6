#!/usr/bin/env bash
# Builds the editor and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Nessun display disponibile: impossibile aprire la finestra dell'editor (impostare DISPLAY o QT_QPA_PLATFORM)." >&2
  exit 1
fi
exec build/bin/VelkEditor "$@"
