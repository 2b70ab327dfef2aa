#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the asset
# generators need. Safe to run again: packages already present are skipped.
# --bench also installs what only the benchmarks use: SuperTux, the peer the window benchmark
# measures the game against, and the X test extension it taps a key through.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcjson-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth
  libegl1 libegl-mesa0 libgl1-mesa-dri
  lame sox libsox-fmt-mp3
  python3 python3-cairo python3-numpy python3-pil python3-fonttools
  fonts-comic-neue
  emscripten chromium dpkg-dev nodejs binaryen webp vorbis-tools brotli
)
if [ "${1:-}" = "--bench" ]; then
  PACKAGES+=(supertux libxtst6)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm comes with some node packagings; Debian's own npm only where there is none.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is installed"
else
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver (puppeteer-core, which downloads no browser: the tests use
# Debian's chromium), from npm at the versions of tests/web/package-lock.json.
web_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/web" && pwd)"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json" 2>/dev/null; then
  echo "install-deps: npm ci in tests/web"
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
   cp package-lock.json node_modules/.installed-lock.json)
fi
