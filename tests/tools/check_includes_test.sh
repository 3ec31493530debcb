#!/usr/bin/env bash
# The include-direction check passes on a tree whose includes point down and fails, naming the line, on each
# kind of upward include planted in a scratch tree.
set -euo pipefail
check="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

plant() {  # plant FILE INCLUDE
  mkdir -p "$scratch/$(dirname "$1")"
  printf '#include "%s"\n' "$2" >>"$scratch/$1"
}

plant game/ui/panel.cpp game/core/game_manager.h
plant game/games/x/x_game.cpp game/ui/panel.h
plant game/bot/driver.cpp game/content/default_rotation.h
plant engine/ui/t.cpp engine/render/font.h
"$check" "$scratch" >/dev/null || { echo "FAIL: a downward-only tree was refused"; exit 1; }

fail_on() {  # fail_on FILE INCLUDE
  rm -rf "$scratch/game/sdk" "$scratch/game/core/low.cpp" "$scratch/engine/core" "$scratch/engine/render"
  plant "$1" "$2"
  if out="$("$check" "$scratch" 2>&1)"; then
    echo "FAIL: upward include $1 -> $2 passed"; exit 1
  fi
  grep -q "$1" <<<"$out" || { echo "FAIL: the report does not name $1:"; echo "$out"; exit 1; }
  rm -f "$scratch/$1"
}

fail_on game/core/low.cpp game/ui/menu_manager.h
fail_on game/sdk/consent.h game/ui/custom_button_base.h
fail_on game/core/low.cpp game/meta/wallet.h
fail_on engine/core/e.cpp game/core/sub_game.h
fail_on engine/render/r.cpp engine/ui/text.h
echo "ok"
