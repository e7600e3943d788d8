#!/usr/bin/env bash
# Fetches the Debian sources of the game's libraries through a private apt configuration and
# builds them for the web into the cache's sysroot, once. Sourced by tools/web.
set -euo pipefail

# Source package and the folder name it unpacks to (as a glob).
web_sources=(zlib libpng1.6 libjpeg-turbo libogg libvorbis freetype
  libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf pugixml nlohmann-json3)

web_apt() {
  local apt=$WEB_CACHE/apt
  mkdir -p "$apt/etc/sources.list.d" "$apt/etc/preferences.d" "$apt/state/lists/partial" \
           "$apt/cache/archives/partial"
  cat >"$apt/etc/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
  apt-get -o Dir::Etc::SourceList="$apt/etc/sources.list" \
          -o Dir::Etc::SourceParts="$apt/etc/sources.list.d" \
          -o Dir::Etc::PreferencesParts="$apt/etc/preferences.d" \
          -o Dir::State="$apt/state" -o Dir::State::status=/var/lib/dpkg/status \
          -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 \
          -o APT::Sandbox::User="$(id -un)" "$@"
}

web_fetch_sources() {
  mkdir -p "$WEB_CACHE/src"
  local need=() p
  for p in "${web_sources[@]}"; do
    [ -f "$WEB_CACHE/src/.$p.fetched" ] || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  echo "web: fetching Debian sources: ${need[*]}"
  web_apt update -qq
  for p in "${need[@]}"; do
    (cd "$WEB_CACHE/src" && web_apt source -qq "$p") >"$WEB_CACHE/src/$p.log" 2>&1 \
      || { echo "web: apt-get source $p failed, see $WEB_CACHE/src/$p.log" >&2; return 1; }
    touch "$WEB_CACHE/src/.$p.fetched"
  done
}

# The folder dpkg-source unpacked: the package name and its upstream version.
web_src_dir() {
  local dsc ver
  dsc=$(ls "$WEB_CACHE/src/$1"_*.dsc | head -1)
  ver=${dsc##*/}; ver=${ver%.dsc}; ver=${ver#*_}; ver=${ver#*:}; ver=${ver%-*}
  echo "$WEB_CACHE/src/$1-$ver"
}

web_cmake_lib() {  # name srcdir [cmake args...]
  local name=$1 src=$2; shift 2
  local b=$WEB_CACHE/build/$name
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 \
  && cmake --build "$b" -j "$WEB_JOBS" >>"$b.log" 2>&1 \
  && cmake --install "$b" >>"$b.log" 2>&1 \
  || { echo "web: building $name failed, see $b.log" >&2; tail -20 "$b.log" >&2; return 1; }
}

# A static library from a list of C files, for the SDL satellites whose own build
# systems want more than the web has.
web_cc_lib() {  # name srcdir "files" "cflags"
  local name=$1 src=$2 files=$3 cflags=$4
  local b=$WEB_CACHE/build/$name
  rm -rf "$b"; mkdir -p "$b"
  local objs=() f
  for f in $files; do
    emcc -O2 $cflags -I"$WEB_PREFIX/include/SDL2" -I"$WEB_PREFIX/include" -c "$src/$f" \
      -o "$b/$(basename "$f" .c).o" >>"$b.log" 2>&1 \
      || { echo "web: compiling $name/$f failed, see $b.log" >&2; tail -20 "$b.log" >&2; return 1; }
    objs+=("$b/$(basename "$f" .c).o")
  done
  emar rcs "$WEB_PREFIX/lib/lib$name.a" "${objs[@]}"
}

web_build_one() {
  local p=$1 src
  [ -f "$WEB_PREFIX/.$p.built" ] && return 0
  src=$(web_src_dir "$p")
  echo "web: building $p for the web ($src)"
  mkdir -p "$WEB_PREFIX/lib" "$WEB_PREFIX/include/SDL2" "$WEB_CACHE/build"
  case $p in
    zlib)  # its CMake build wants Windows resources
      cp "$src/zconf.h.in" "$WEB_PREFIX/include/zconf.h" &&
      web_cc_lib z "$src" "adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c
        infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c" "-DHAVE_UNISTD_H" &&
      cp "$src/zlib.h" "$WEB_PREFIX/include/" ;;
    libpng1.6) web_cmake_lib libpng "$src" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
                 -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$WEB_PREFIX" ;;
    libjpeg-turbo) web_cmake_lib libjpeg "$src" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
                     -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE ;;
    libogg)  # CMake's type-size checks fail under emcmake; the web's types are known
      mkdir -p "$WEB_PREFIX/include/ogg" &&
      cp "$src/include/ogg/ogg.h" "$src/include/ogg/os_types.h" "$WEB_PREFIX/include/ogg/" &&
      cat >"$WEB_PREFIX/include/ogg/config_types.h" <<'TYPES' &&
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
TYPES
      web_cc_lib ogg "$src" "src/bitwise.c src/framing.c" "" ;;
    libvorbis)
      web_cc_lib vorbis "$src" "$(cd "$src" && ls lib/*.c | grep -v -E 'barkmel|psytune|tone' | tr '\n' ' ')" \
        "-I$src/include -I$src/lib" &&
      mkdir -p "$WEB_PREFIX/include/vorbis" && cp "$src"/include/vorbis/*.h "$WEB_PREFIX/include/vorbis/" ;;
    freetype) web_cmake_lib freetype "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
                -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$WEB_PREFIX" ;;
    libsdl2) web_cmake_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    libsdl2-image)
      web_cc_lib SDL2_image "$src" "$(cd "$src" && ls IMG*.c | tr '\n' ' ')" \
        "-DLOAD_PNG -DLOAD_JPG -DSAVE_PNG -DSAVE_JPG -DSDL_IMAGE_SAVE_PNG=1 -DSDL_IMAGE_SAVE_JPG=1" &&
      cp "$src/SDL_image.h" "$WEB_PREFIX/include/SDL2/" ;;
    libsdl2-mixer)
      web_cc_lib SDL2_mixer "$src" \
        "$(cd "$src" && ls src/*.c src/codecs/*.c | tr '\n' ' ')" \
        "-DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_VORBIS -I$src/include -I$src/src -I$src/src/codecs" &&
      cp "$src/include/SDL_mixer.h" "$WEB_PREFIX/include/SDL2/" ;;
    libsdl2-ttf)
      web_cc_lib SDL2_ttf "$src" "SDL_ttf.c" "-DTTF_USE_HARFBUZZ=0 -I$WEB_PREFIX/include/freetype2" &&
      cp "$src/SDL_ttf.h" "$WEB_PREFIX/include/SDL2/" ;;
    pugixml) web_cmake_lib pugixml "$src" -DPUGIXML_BUILD_TESTS=OFF ;;
    nlohmann-json3) web_cmake_lib nlohmann_json "$src" -DJSON_BuildTests=OFF ;;
  esac || return 1
  touch "$WEB_PREFIX/.$p.built"
}

web_build_deps() {
  web_fetch_sources
  local p
  for p in "${web_sources[@]}"; do web_build_one "$p" || return 1; done
}
