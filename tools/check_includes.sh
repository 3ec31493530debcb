#!/usr/bin/env bash
# Fails when an include runs upward between layers. The engine knows nothing of the game (and its renderer
# nothing of its interface); inside game/ the
# folders rank data < sdk < core < meta < ui < games < content < bot, and a file includes only its own
# folder or lower ones. Usage: tools/check_includes.sh [ROOT]   (prints each upward include, exits 1 if any)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

rank() {
  case "$1" in
    data) echo 1 ;; sdk) echo 2 ;; core) echo 3 ;; meta) echo 4 ;; ui) echo 5 ;;
    games) echo 6 ;; content) echo 7 ;; bot) echo 8 ;; *) echo 0 ;;
  esac
}

bad=0
# engine -> game
while IFS= read -r hit; do
  echo "upward include (engine -> game): $hit"
  bad=1
done < <(grep -rnE '^\s*#\s*include\s+"game/' engine --include='*.h' --include='*.cpp' --include='*.inc' || true)

# Inside the engine, the interface sits above rendering: only the interface itself and the kits reach it.
while IFS= read -r hit; do
  echo "upward include (engine -> engine/ui): $hit"
  bad=1
done < <(grep -rnE '^\s*#\s*include\s+"engine/ui/' engine --include='*.h' --include='*.cpp' | grep -vE '^engine/(ui|kits)/' || true)

# game/<a> -> game/<b> with rank(b) > rank(a)
while IFS= read -r hit; do
  file="${hit%%:*}"
  from="${file#game/}"; from="${from%%/*}"
  to="$(sed -E 's/.*#\s*include\s+"game\/([a-z_]+)\/.*/\1/' <<<"$hit")"
  if [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
    echo "upward include (game/$from -> game/$to): $hit"
    bad=1
  fi
done < <(grep -rnE '^\s*#\s*include\s+"game/[a-z_]+/' game --include='*.h' --include='*.cpp' --include='*.inc' || true)

if [ "$bad" -ne 0 ]; then
  echo "Layers point down only: move the code down, or reach the higher layer through an interface the lower one owns." >&2
  exit 1
fi
echo "include directions: ok"
