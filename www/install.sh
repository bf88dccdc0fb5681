#!/usr/bin/env bash
# Installs the browser libraries (npm ci, only when the lock file changed) and lays out the
# web files folder www/files/ (only when the libraries or our sources changed). Idempotent:
# a second run does nothing and makes no network call.
set -euo pipefail
cd "$(dirname "$0")"

lock_sum=$(sha256sum package-lock.json | cut -d' ' -f1)
if [[ ! -f node_modules/.zq-lock-stamp || "$(cat node_modules/.zq-lock-stamp)" != "$lock_sum" ]]; then
  # No install scripts: the old jQuery package declares a server-side build we never use.
  npm ci --ignore-scripts --no-audit --no-fund
  echo "$lock_sum" > node_modules/.zq-lock-stamp
fi

inputs_sum=$( { echo "$lock_sum"; find src tools -type f -print0 | sort -z | xargs -0 sha256sum; } | sha256sum | cut -d' ' -f1)
if [[ ! -f files/.zq-layout-stamp || "$(cat files/.zq-layout-stamp)" != "$inputs_sum" ]]; then
  node tools/layout.mjs files
  echo "$inputs_sum" > files/.zq-layout-stamp
fi
