#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image, SDL2_ttf with freetype, SDL2_mixer,
# cJSON) for the browser with emscripten, static, from Debian's own source packages, into a
# cache outside build/ keyed by their versions. A second run finds the cache and only prints
# its path (the last line of output, always).
#
#   scripts/build-web-libs.sh            prints the prefix, building it first when missing
#
# GH_WEB_LIBS_CACHE overrides the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/gravel-havoc/web-libs).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${JOBS:-6}"
cache="${GH_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gravel-havoc/web-libs}"
# emscripten's JavaScript tools find their modules only there when node is not Debian's own.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# Source package and the binary package whose version says which source the desktop uses.
SOURCES=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev
         libsdl2-mixer:libsdl2-mixer-dev freetype:libfreetype-dev cjson:libcjson-dev)

version_of() { dpkg-query -W -f='${source:Version}' "$1"; }

emcc_version="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')"
key="emcc-$emcc_version"
for entry in "${SOURCES[@]}"; do
  key="$key-${entry%%:*}-$(version_of "${entry#*:}")"
done
# Raise it when the options below change, so that the cache is built anew.
recipe=3
key="$key-r$recipe"
key="$(echo "$key" | tr '+~:' '___')"
prefix="$cache/$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "build-web-libs: $*" >&2; }
log "building the browser libraries into $prefix (the first time takes about five minutes)"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# apt-get source needs a deb-src entry beside the Debian list.
src_list=/etc/apt/sources.list.d/gravel-havoc-deb-src.sources
if [ ! -f "$src_list" ] && [ ! -f "${src_list%.sources}.list" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    log "adding $src_list"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src_list" >/dev/null
  else
    # An older style list: the same lines as deb-src.
    log "adding ${src_list%.sources}.list"
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee "${src_list%.sources}.list" >/dev/null
  fi
  $SUDO apt-get update -qq
fi

work="$cache/.work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
cd "$work/src"
for entry in "${SOURCES[@]}"; do
  src="${entry%%:*}"
  ver="$(version_of "${entry#*:}")"
  if ! apt-get source -qq --download-only "$src=$ver" >/dev/null 2>&1; then
    $SUDO apt-get update -qq
    apt-get source -qq --download-only "$src=$ver" >/dev/null
  fi
  dpkg-source --no-check -x "$(ls ${src}_*.dsc | head -1)" "$src" >/dev/null
done

# The game draws one TrueType font: freetype keeps the TrueType driver, the outline renderers and
# the auto-hinter, and leaves out the other font formats' drivers (a third of the game's code).
cat >"$work/src/freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
# Nor what that one font never asks for: compressed and Mac font files, embedded bitmaps, colour
# layers, SVG glyphs, font variations, the glyph-name list, BDF properties. Its glyphs carry
# no hinting instructions, which FreeType auto-hints with or without the bytecode interpreter,
# so that goes too (a font with instructions would be auto-hinted here).
sed -i -E 's@^#define (FT_CONFIG_OPTION_(USE_LZW|USE_ZLIB|ADOBE_GLYPH_LIST|MAC_FONTS|GUESSING_EMBEDDED_RFORK|INCREMENTAL|SVG)|TT_CONFIG_OPTION_(EMBEDDED_BITMAPS|COLOR_LAYERS|BYTECODE_INTERPRETER|SUBPIXEL_HINTING|GX_VAR_SUPPORT|BDF))( .*)?$@#undef \1@' \
  "$work/src/freetype/include/freetype/config/ftoption.h"

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
        "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
        -DCMAKE_C_FLAGS=-Oz -Wno-dev)
build() {
  local name="$1"; shift
  log "$name"
  emcmake cmake -S "$work/src/$name" -B "$work/build/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1
}

# The page draws with WebGL only: SDL without its software renderer, its YUV and RLE code and
# its specialised blitters (a plain conversion still works, through its generic one).
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "-DCMAKE_C_FLAGS=-Oz -DSDL_LEAN_AND_MEAN=1"
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VORBIS_STB=ON -DSDL2MIXER_VORBIS_TREMOR=OFF \
  -DSDL2MIXER_VORBIS_VORBISFILE=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF
build cjson -DENABLE_CUSTOM_COMPILER_FLAGS=OFF -DENABLE_CJSON_TEST=OFF -DENABLE_CJSON_UTILS=OFF \
  -DBUILD_SHARED_AND_STATIC_LIBS=OFF

# With the stb backend SDL2_image needs no libpng, but its package file still asks for it.
for f in "$prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake; do
  [ -f "$f" ] && sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED /if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED /' "$f"
done

touch "$prefix/.complete"
rm -rf "$work"
log "done"
echo "$prefix"
