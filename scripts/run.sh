#!/usr/bin/env bash
# Starts the program; lays out a default installation folder first when none is there.
set -euo pipefail
build=$1
installation=$2
if [[ -x "$build/bin/kavkon-install" && ! -d "$installation/bazy" ]]; then
  "$build/bin/kavkon-install" "$installation"
fi
exec "$build/bin/kavkon"
