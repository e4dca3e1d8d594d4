#!/usr/bin/env bash
# Runs browser tests: run.sh SERVER CLI FOLDER [TESTFILE], the designer
# page's (designer.test.mjs) unless another file of this folder is named.
# Installs the pinned npm packages of package-lock.json (puppeteer-core, which
# drives Debian's chromium and firefox-esr, axe-core and lottie-web) into FOLDER once;
# npm checks each package against the lock's hash before it is used.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$3"
server="$(realpath "$1")" cli="$(realpath "$2")" folder="$(realpath "$3")"
if ! cmp -s "$here/package-lock.json" "$folder/package-lock.json" || [ ! -d "$folder/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$folder/"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
fi
export SPINNAROO_SERVER="$server" SPINNAROO_CLI="$cli" SPINNAROO_BROWSER_MODULES="$folder"
exec node --test --test-concurrency=1 "$here/${4:-designer.test.mjs}"
