#!/usr/bin/env bash
# Builds the browser version into build/web/ (make web): the libraries once into their cache
# (scripts/build-web-libs.sh), then the game with emscripten.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${JOBS:-6}"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
prefix="$(JOBS="$jobs" bash scripts/build-web-libs.sh | tail -1)"
emcmake cmake -S . -B build/web-obj -DCMAKE_BUILD_TYPE=Release -DGH_BUILD_TESTS=OFF \
  -DGH_BUILD_BENCH=OFF "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" \
  "-DGH_WEB_SITE_DIR=$PWD/build/web" >/dev/null
cmake --build build/web-obj -j "$jobs"
echo "build-web: the page is in build/web (make web-play serves it)"
