#!/usr/bin/env bash
# Installs everything the project needs to build, run and test, and lays out
# the generated files. Idempotent: a second run installs nothing and makes no
# network call.
#
#   scripts/setup.sh            (make run / make test call it)
#
# - Debian packages: the list below; `apt-get update` runs only when one is missing.
# - Node.js and npm: the machine's own when present (never reinstalled).
# - Test tooling: `npm ci` in the repository root, only when package-lock.json
#   changed since the last install.
# - Browser libraries: www/install.sh lays out the web files folder (www/files/).
# - Showcase data: demo/data/generate.sh makes the sample database.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

# Every Debian package the project needs, in one place. Add new ones here.
PACKAGES=(
  # build tools
  cmake ninja-build g++ make ccache pkg-config
  # clang for the fuzz configuration (make fuzz; make test builds it too): libFuzzer and
  # clang's sanitizer runtimes are only recommended by clang, so they are named here, and
  # llvm brings llvm-symbolizer, which names the functions in a fuzz program's report
  clang lld libclang-rt-dev llvm
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # libraries
  libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev
  # the HTTP client's transfers (OpenSSL flavour, like the rest of the TLS)
  libcurl4-openssl-dev
  # the system's CA store, which the HTTP client verifies servers against
  ca-certificates
  libsqlite3-dev sqlite3
  libpng-dev libgif-dev libfreetype-dev libstb-dev libpugixml-dev fonts-dejavu-core
  nlohmann-json3-dev rapidjson-dev
  # locales for locale-independence tests
  locales-all
  # browser tests; nginx in front of two showcase instances (the deployment test), with a
  # certificate openssl makes for its TLS
  chromium nginx-light openssl
  # spreadsheet export checks: LibreOffice Calc converts the files to CSV,
  # xlrd (Debian's python3) reads the BIFF2 file
  libreoffice-calc-nogui python3-xlrd
  # barcode and QR code checks: zbarimg decodes what the browser drew, dmtxread its Data Matrix codes,
  # zxing-cpp (its Python binding) the Code 128 letters beyond ASCII that zbar cannot read
  zbar-tools dmtx-utils python3-zxing-cpp
)

say() { printf '[setup] %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else say "need root to run: $*"; exit 1
  fi
}

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | cut -c1-2)" = "ii" ]
}

# --- Debian packages --------------------------------------------------------
missing=()
for p in "${PACKAGES[@]}"; do
  installed "$p" || missing+=("$p")
done
# Node.js: keep whatever the machine has; Debian's only when there is none.
if ! command -v node >/dev/null 2>&1; then
  missing+=(nodejs npm)
elif ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi
if [ "${#missing[@]}" -gt 0 ]; then
  say "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update
  as_root apt-get install -y --no-install-recommends "${missing[@]}"
else
  say "Debian packages: all present"
fi

# --- npm test tooling (playwright-core, xlsx, axe-core) ---------------------
stamp="node_modules/.zq-setup-stamp"
want="$(cat package.json package-lock.json | sha256sum | cut -d' ' -f1) node $(node --version)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  say "npm packages: up to date"
else
  say "npm ci"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
  printf '%s' "$want" > "$stamp"
fi

# --- steps of other parts of the tree ---------------------------------------
# Each is idempotent itself and does nothing when its output is current.
for step in www/install.sh demo/data/generate.sh; do
  if [ -f "$step" ]; then
    say "$step"
    bash "$step"
  fi
done

say "done"
