#!/bin/sh
# Starts the installed game from the player's own data folder: the game reads its pictures and
# keeps its record file in its working folder, and the installed folder is never written to.
set -e

self=$(readlink -f -- "$0" 2>/dev/null || printf '%s\n' "$0")
prefix=$(cd -- "$(dirname -- "$self")/.." && pwd -P)
installed="$prefix/share/morvane"

case "${XDG_DATA_HOME:-}" in
/*) data="$XDG_DATA_HOME/morvane" ;;
*) data="${HOME:?HOME is not set}/.local/share/morvane" ;;
esac
mkdir -p -- "$data"

# Links to the installed assets are made afresh on every start, so an upgrade is picked up;
# links left by an asset that is no longer installed go. The record is the player's own.
for link in "$data"/* "$data"/.[!.]*; do
    if [ -L "$link" ] && [ ! -e "$link" ]; then
        case "$(readlink -- "$link")" in
        "$installed"/*) rm -f -- "$link" ;;
        esac
    fi
done
for asset in "$installed"/*; do
    name=${asset##*/}
    case "$name" in
    morvane | record.mvr) continue ;;
    esac
    ln -sfn -- "$asset" "$data/$name"
done

cd -- "$data"
exec "$installed/morvane" "$@"
