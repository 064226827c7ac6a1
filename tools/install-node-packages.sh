#!/usr/bin/env bash
# Installs the npm packages the tests use (the SGF cross-check) into tools/node/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix="$here/node"
sgf_version=3.4.7

if ! command -v npm > /dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi

installed=$(node -p "require('$prefix/node_modules/@sabaki/sgf/package.json').version" 2> /dev/null || true)
[ "$installed" = "$sgf_version" ] && exit 0
mkdir -p "$prefix"
npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error "@sabaki/sgf@$sgf_version"
