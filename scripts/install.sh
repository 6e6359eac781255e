#!/usr/bin/env bash
# Installs what building and running Velquor TMS needs on a Debian 12 machine.
# Idempotent: when everything is present it only checks and returns quickly.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
list="$here/scripts/debian-packages.txt"

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$list" | grep -v '^$')

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

# The machine image may carry its own node and npm outside Debian's packages.
if command -v npm >/dev/null 2>&1 && command -v node >/dev/null 2>&1; then
    filtered=()
    for pkg in "${missing[@]+"${missing[@]}"}"; do
        [[ "$pkg" == "nodejs" || "$pkg" == "npm" ]] || filtered+=("$pkg")
    done
    missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
    echo "install: Debian packages missing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# JavaScript libraries and fonts bundled into the resources, pinned by package-lock.json.
stamp="$here/node_modules/.package-lock.json"
if [[ ! -f "$stamp" || "$here/package-lock.json" -nt "$stamp" ]]; then
    echo "install: npm packages"
    (cd "$here" && npm ci --omit=optional --no-audit --no-fund --loglevel=error)
fi
