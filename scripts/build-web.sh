#!/usr/bin/env bash
# Builds the browser version into build/web/ (make web): the libraries once into their cache
# (scripts/build-web-libs.sh), then the game with emscripten.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${JOBS:-6}"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
prefix="$(JOBS="$jobs" bash scripts/build-web-libs.sh | tail -1)"
# CMake remembers where it found each library: when the libraries' cache moves to a new
# folder (new versions, new options), the game must be configured afresh or it links the old.
if [ "$(cat build/web-obj/.libs-prefix 2>/dev/null)" != "$prefix" ]; then
  rm -f build/web-obj/CMakeCache.txt
fi
# Built for size: the download is what a phone waits for (emcc runs binaryen's wasm-opt too).
emcmake cmake -S . -B build/web-obj -DCMAKE_BUILD_TYPE=Release -DGH_BUILD_TESTS=OFF \
  -DGH_BUILD_BENCH=OFF "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" \
  "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz \
  "-DGH_WEB_SITE_DIR=$PWD/build/web" >/dev/null
echo "$prefix" >build/web-obj/.libs-prefix
cmake --build build/web-obj -j "$jobs"
echo "build-web: the page is in build/web (make web-play serves it)"
