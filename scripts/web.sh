#!/usr/bin/env bash
# The browser build.
#   ./scripts/web.sh build   writes build/web/: the page, its script, the .wasm and the packed assets
#   ./scripts/web.sh test    plays level 1 in headless Chromium, saves a screenshot, reloads the page
#                            and checks that the progress was kept
# Emscripten, Chromium and every library come from Debian: SDL2, Bullet and SQLite are built for
# WebAssembly from Debian's source packages (kept under build/web-deps, so a second build is quick).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=$ROOT/build/web-deps
PREFIX=$DEPS/prefix
OUT=$ROOT/build/web
# A shared machine: no more than six jobs.
JOBS=$(nproc)
[ "$JOBS" -gt 6 ] && JOBS=6
# Debian's emcc runs on the machine's node, which needs Debian's node modules (acorn) shown to it.
export NODE_PATH=/usr/share/nodejs

say() { echo "web: $*"; }

# Debian's source packages through a private apt folder: the machine's own list of Debian
# mirrors, as deb-src, and nothing of the machine's apt state changed.
fetch_sources() {
  local apt=$DEPS/apt src=$DEPS/src
  if [ -d "$src/libsdl2" ] && [ -d "$src/bullet" ] && [ -d "$src/sqlite3" ]; then
    return 0
  fi
  mkdir -p "$apt/sources" "$apt/lists/partial" "$src"
  local found=""
  for list in /etc/apt/sources.list.d/*.sources; do
    if grep -q "debian" "$list"; then
      sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt/sources/$(basename "$list")"
      found=1
    fi
  done
  if [ -f /etc/apt/sources.list ] && grep -q "^deb .*debian" /etc/apt/sources.list; then
    grep "^deb .*debian" /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources/machine.list"
    found=1
  fi
  [ -n "$found" ] || { echo "web: no Debian mirror in /etc/apt to fetch source packages from" >&2; exit 1; }
  local aptget=(apt-get -qq -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources"
    -o "Dir::State::Lists=$apt/lists" -o Debug::NoLocking=1)
  say "fetching the source packages of SDL2, Bullet and SQLite"
  "${aptget[@]}" update
  (cd "$src" && "${aptget[@]}" source --download-only libsdl2 bullet sqlite3 2>&1 | grep -v "unsandboxed" || true)
  for name in libsdl2 bullet sqlite3; do
    local dsc
    dsc=$(ls "$src"/${name}_*.dsc | head -1)
    rm -rf "$src/$name"
    dpkg-source -q -x --no-check "$dsc" "$src/$name" >/dev/null
  done
}

build_sdl() {
  [ -f "$PREFIX/lib/libSDL2.a" ] && return 0
  say "building SDL2 for WebAssembly (a few minutes, once)"
  emcmake cmake -S "$DEPS/src/libsdl2" -B "$DEPS/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$DEPS/sdl.log" 2>&1
  cmake --build "$DEPS/sdl-build" -j "$JOBS" >>"$DEPS/sdl.log" 2>&1
  cmake --install "$DEPS/sdl-build" >>"$DEPS/sdl.log" 2>&1
}

build_bullet() {
  [ -f "$PREFIX/lib/libBulletDynamics.a" ] && return 0
  say "building Bullet for WebAssembly (once)"
  emcmake cmake -S "$DEPS/src/bullet" -B "$DEPS/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_EGL=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DUSE_SOFT_BODY_MULTI_BODY_DYNAMICS_WORLD=OFF >"$DEPS/bullet.log" 2>&1
  cmake --build "$DEPS/bullet-build" -j "$JOBS" >>"$DEPS/bullet.log" 2>&1
  cmake --install "$DEPS/bullet-build" >>"$DEPS/bullet.log" 2>&1
}

# The source package holds SQLite's whole tree: its own tools put the one-file amalgamation
# together (natively), which emcc then compiles. No WAL: a browser has no shared memory for it.
build_sqlite() {
  [ -f "$PREFIX/lib/libsqlite3.a" ] && return 0
  say "building SQLite for WebAssembly (once)"
  local gen=$DEPS/sqlite-gen
  mkdir -p "$gen" "$PREFIX/lib" "$PREFIX/include"
  (cd "$gen" && "$DEPS/src/sqlite3/configure" --disable-tcl >"$DEPS/sqlite.log" 2>&1 &&
    make -j "$JOBS" sqlite3.c >>"$DEPS/sqlite.log" 2>&1)
  emcc -O2 -c "$gen/sqlite3.c" -o "$gen/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
  emar rcs "$PREFIX/lib/libsqlite3.a" "$gen/sqlite3.o"
  cp "$gen/sqlite3.h" "$PREFIX/include/"
}

# Debian's header-only libraries, shown to the browser build on their own (the rest of
# /usr/include is the machine's C library, which must stay out of it).
link_headers() {
  mkdir -p "$PREFIX/include"
  for dir in glm nlohmann fmt stb CLI; do
    [ -d "/usr/include/$dir" ] || { echo "web: /usr/include/$dir is missing" >&2; exit 1; }
    ln -sfn "/usr/include/$dir" "$PREFIX/include/$dir"
  done
}

build() {
  ./scripts/setup.sh emscripten dpkg-dev tcl cmake ninja-build libglm-dev nlohmann-json3-dev libfmt-dev \
    libcli11-dev libstb-dev fonts-dejavu-core
  fetch_sources
  build_sdl
  build_bullet
  build_sqlite
  link_headers
  say "building the game for WebAssembly"
  emcmake cmake -S "$ROOT" -B "$ROOT/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCROWDRIG_DEV_BUILD=OFF -DCROWDRIG_TESTS=OFF -DCROWDRIG_BENCH=OFF -DCROWDRIG_WEB_PREFIX="$PREFIX" >/dev/null
  cmake --build "$ROOT/build/web-cmake" -j "$JOBS" --target crowdrig
  mkdir -p "$OUT"
  cp "$ROOT/build/web-cmake/app/crowdrig.js" "$ROOT/build/web-cmake/app/crowdrig.wasm" \
    "$ROOT/build/web-cmake/app/crowdrig.data" "$ROOT/web/index.html" "$ROOT/web/page.js" "$OUT/"
  say "wrote $(cd "$OUT" && ls | tr '\n' ' ')in build/web"
}

test_page() {
  [ -f "$OUT/crowdrig.wasm" ] || { echo "web: no build/web yet; run ./scripts/web.sh build first" >&2; exit 1; }
  ./scripts/setup.sh chromium
  local chromium
  chromium=$(command -v chromium || command -v chromium-browser || true)
  [ -n "$chromium" ] || { echo "web: no chromium on PATH" >&2; exit 1; }
  local tools=$ROOT/build/web-tools
  if [ ! -d "$tools/node_modules/puppeteer-core" ]; then
    say "installing puppeteer-core (no browser download)"
    mkdir -p "$tools"
    cp "$ROOT/web/test/package.json" "$tools/"
    (cd "$tools" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
  fi
  NODE_PATH="$tools/node_modules" CHROMIUM="$chromium" node "$ROOT/web/test/play-level.cjs" "$OUT"
}

case "${1:-}" in
  build) build ;;
  test) test_page ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac
