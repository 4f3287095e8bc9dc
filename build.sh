#!/usr/bin/env bash
# Sets up a Debian machine for Vorlanx, builds it, and plays or tests it.
#
#   bash build.sh run        install what is missing, build, play
#   bash build.sh test       install what is missing, build, run every test:
#                            the unit and replay tests, the same again under
#                            AddressSanitizer and UBSan, a minute of fuzzing
#                            for each file reader, the Debian package
#                            built, installed, played and purged, the browser
#                            version in headless Chromium, and the Windows
#                            build under Wine
#   bash build.sh deb        install what is missing and build the Debian
#                            package into build-deb/
#   bash build.sh windows    install what is missing, cross-compile the game
#                            for 64-bit Windows and pack it into
#                            build-windows/vorlanx-VERSION-win64.zip
#   bash build.sh release    install what is missing and build the downloads
#                            of the commit checked out into build-release/:
#                            vorlanx_VERSION_ARCH.deb, vorlanx-VERSION-web.zip,
#                            vorlanx-VERSION-win64.zip, vorlanx-VERSION.tar.gz
#                            and SHA256SUMS, then check them; refuses a tree
#                            with changes not committed
#
# The steps of `test` on their own, for developers:
#   bash build.sh check      the tests (build-test/)
#   bash build.sh sanitize   the tests under the sanitizers (build-sanitize/)
#   bash build.sh fuzz [SECONDS]
#                            fuzz the four file readers with libFuzzer, each for
#                            SECONDS (default 60); fails on any crash, leak,
#                            hang or running out of memory (build-fuzz/)
#   bash build.sh web        build the browser version into build-web/site and
#                            serve it on 127.0.0.1 (stop with Ctrl+C)
#   bash build.sh webtest    build it and run the browser tests in headless
#                            Chromium
#   bash build.sh deb-clean [RELEASE]
#                            the Debian package built with its tests in a
#                            fresh Debian or Ubuntu RELEASE (default: this
#                            machine's) with only build-essential, debhelper
#                            and the Build-Depends, then checked by that
#                            release's lintian (build-deb-clean/RELEASE/)
#   bash build.sh wintest    the unit tests cross-compiled for Windows and run
#                            under Wine, then the Windows program under Wine
#                            on a virtual X display (build-wintest/)
#   bash build.sh package    the Debian package built without its tests,
#                            checked by lintian, installed, started as a
#                            player and purged (build-deb/)
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}

base_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth python3 python3-xlib clang-format
               desktop-file-utils appstream openbox)
# lame: the browser's package carries the 16-bit sounds as MP3
web_packages=(emscripten python3 lame)
webtest_packages=(chromium)
deb_packages=(build-essential debhelper dpkg-dev lintian)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build
                  fonts-dejavu-core)
wintest_packages=(wine wine64 googletest xvfb xauth openbox python3-xlib procps e2fsprogs
                  x11-xkb-utils pulseaudio)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
}

jobs=$(nproc)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# clang and its libFuzzer and sanitizer runtimes. The runtimes' package
# follows clang's major version: libclang-rt-MAJOR-dev, or on older releases
# (Ubuntu 22.04) libclang-common-MAJOR-dev, which held them before.
install_fuzz_tools() {
  install_missing clang
  local major package
  major=$(clang -dumpversion | cut -d. -f1)
  for package in "libclang-rt-$major-dev" "libclang-common-$major-dev"; do
    if [ -n "$(apt-cache show --no-all-versions "$package" 2>/dev/null)" ]; then
      install_missing "$package"
      return
    fi
  done
  # apt may not know the package yet on a fresh machine: ask it once more with fresh lists.
  if [ -z "${fuzz_lists_updated:-}" ]; then
    $sudo apt-get update -q
    fuzz_lists_updated=1
    install_fuzz_tools
    return
  fi
  echo "No package of libFuzzer for clang $major was found" >&2
  return 1
}

check() {
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANX_WERROR=ON
  cmake --build build-test -j "$jobs"
  ctest --test-dir build-test --output-on-failure -j "$jobs"
}

sanitize() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLANX_WERROR=ON \
    -DVORLANX_SANITIZE=ON -DVORLANX_BENCHMARKS=OFF
  cmake --build build-sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
}

# Runs each fuzz target for $1 seconds, two at a time (one per core). Corpora
# grow in build-fuzz/corpus from run to run; whatever fails lands in
# build-fuzz/artifacts.
fuzz() {
  local seconds=$1 failed=0
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVORLANX_FUZZ=ON -DVORLANX_WERROR=ON
  cmake --build build-fuzz -j "$jobs"
  build-fuzz/fuzz/vorlanx-fuzz-seeds build-fuzz/game build-fuzz/seeds
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
  fuzz_start() {
    rm -rf "build-fuzz/artifacts/$1"
    mkdir -p "build-fuzz/corpus/$1" "build-fuzz/artifacts/$1" build-fuzz/logs
    echo "Fuzzing $1 for $seconds s (log: build-fuzz/logs/$1.log)"
    "build-fuzz/fuzz/fuzz_$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -detect_leaks=1 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$1/" \
      "build-fuzz/corpus/$1" "build-fuzz/seeds/$1" >"build-fuzz/logs/$1.log" 2>&1 &
  }
  fuzz_finish() {
    if wait "$2"; then
      echo "fuzz_$1: $(grep -E '^#[0-9]+[[:space:]]+DONE' "build-fuzz/logs/$1.log" | tail -n 1)"
    else
      tail -n 40 "build-fuzz/logs/$1.log"
      for input in "build-fuzz/artifacts/$1"/*; do
        [ -e "$input" ] && echo "fuzz_$1 FAILED on the input $PWD/$input"
      done
      failed=1
    fi
  }
  local pair first second first_pid second_pid
  for pair in "bitmap settings" "wav high_scores" "replay"; do
    read -r first second <<<"$pair"
    fuzz_start "$first"
    first_pid=$!
    if [ -n "$second" ]; then
      fuzz_start "$second"
      second_pid=$!
    fi
    fuzz_finish "$first" "$first_pid"
    if [ -n "$second" ]; then
      fuzz_finish "$second" "$second_pid"
    fi
  done
  return "$failed"
}

# Builds the browser version into build-web/site. Its pictures and sounds come
# from the native generator: $1 is a native build folder (made here when it
# has no generated game folder yet).
web_build() {
  local host=$1
  native_assets "$host"
  # emcc needs Debian's own node modules when another node comes first.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVORLANX_HOST_GAME_DIR="$PWD/$host/game"
  cmake --build build-web -j "$jobs"
}

# Makes sure that the native build folder $1 has generated the game's pictures
# and sounds, which the builds for other systems take from there.
native_assets() {
  local host=$1
  if [ ! -f "$host/build.ninja" ]; then
    cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLANX_TESTS=OFF \
      -DVORLANX_BENCHMARKS=OFF
  fi
  cmake --build "$host" -j "$jobs" --target assets demo_recording
}

# The game for 64-bit Windows, cross-compiled with MinGW-w64 into
# build-windows/ (a static Release build: no DLL but the system's), its
# pictures and sounds from the native build folder $1, packed into a zip.
windows_build() {
  native_assets "$1"
  cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DVORLANX_TESTS=OFF -DVORLANX_HOST_GAME_DIR="$PWD/$1/game"
  cmake --build build-windows -j "$jobs"
  cmake --build build-windows --target zip
  sh tests/windows/check_program.sh build-windows/game/vorlanx.exe
  ls build-windows/vorlanx-*-win64.zip
}

# The Windows build's tests under Wine, in a Wine prefix of their own: every
# unit test program through CTest, then the real program on a virtual X
# display (the desktop test: full screen, F11, the window remembered, closing)
# from a fresh copy of its game folder, recordings watched and dropped on its
# window, then the zip of `windows` unpacked and started. Pictures of the
# screen land in build-wintest/desktop/shots.
win_test() {
  export WINEPREFIX="$PWD/build-wintest/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANX_WERROR=ON
  cmake --build build-test -j "$jobs" --target assets demo_recording vorlanx-replay \
    vorlanx-frame-timer vorlanx
  cmake -S . -B build-wintest -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANX_WERROR=ON \
    -DVORLANX_HOST_GAME_DIR="$PWD/build-test/game"
  [ -d "$WINEPREFIX" ] || DISPLAY= wineboot -i
  cmake --build build-wintest -j "$jobs"
  # A test program that Wine fails to start at all while many start at once
  # (seen rarely: no output, 0.00 s) is run once more; a test that fails
  # twice fails the step.
  (unset DISPLAY && ctest --test-dir build-wintest --output-on-failure -j "$jobs" --timeout 300 \
    --repeat until-pass:2)
  sh tests/windows/check_program.sh build-wintest/game/vorlanx.exe
  # Recordings play alike here and on Windows, both ways.
  (unset DISPLAY && /usr/bin/python3 tests/windows/recordings_test.py build-wintest/game \
    build-test/game)
  local game=build-wintest/desktop/game
  rm -rf build-wintest/desktop
  mkdir -p build-wintest/desktop/shots
  cp -r build-wintest/game "$game"
  rm -rf "$game/data" && mkdir "$game/data"
  (unset DISPLAY && VORLANX_DESKTOP_RUNNER=wine VORLANX_DESKTOP_SHOTS="$PWD/build-wintest/desktop/shots" \
    /usr/bin/python3 tests/desktop/desktop_test.py "$game/vorlanx.exe")
  # Played through its window against the headless replay's frames, with the
  # heaviest frame timed under Wine and natively.
  (unset DISPLAY && /usr/bin/python3 tests/windows/exe_test.py build-wintest/game \
    build-test/game/vorlanx-replay build-wintest/tests/web/vorlanx-frame-timer.exe \
    build-test/tests/web/vorlanx-frame-timer build-wintest/desktop/shots)
  # Recordings watched through its window: --play and its refusals (against the
  # native program's), the demo of a main menu left alone, and files dropped
  # on the window over XDND.
  (unset DISPLAY && /usr/bin/python3 tests/windows/watching_test.py build-wintest/game \
    build-test/game build-wintest/desktop/shots)
  # The zip as a player gets it, unpacked into a folder whose name is not ASCII.
  windows_build build-test
  (unset DISPLAY && /usr/bin/python3 tests/windows/zip_test.py build-windows/vorlanx-*-win64.zip \
    build-wintest/desktop/shots)
}

# The browser tests: puppeteer-core (from npm, into build-web/node_modules)
# drives Debian's Chromium over the built page. Node and npm come from Debian
# unless the machine has its own (whose npm Debian's would conflict with).
web_test() {
  command -v node >/dev/null || install_missing nodejs
  command -v npm >/dev/null || install_missing npm
  cp tests/web/package.json tests/web/package-lock.json build-web/
  (cd build-web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  NODE_PATH="$PWD/build-web/node_modules" node tests/web/browser_test.js build-web "$1"
}

# Copies the checkout's files (those git knows, so no build folder leaks in)
# into the folder $1.
copy_sources() {
  mkdir -p "$1"
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
      tar --null -T - -cf - | tar -xf - -C "$1"
  else
    tar --exclude=./build --exclude='./build-*' -cf - . | tar -xf - -C "$1"
  fi
}

# Builds the Debian package from a clean copy of the checkout's files (those
# git knows, so no build folder leaks in) in build-deb/, where the .deb, the
# .buildinfo and the .changes land. Extra DEB_BUILD_OPTIONS come from the
# environment; `nocheck` skips the package's tests. lintian must find no
# error and no warning.
deb() {
  local version source
  version=$(dpkg-parsechangelog -S Version)
  source=build-deb/vorlanx-$version
  rm -rf build-deb
  copy_sources "$source"
  if ! (cd "$source" && dpkg-checkbuilddeps); then
    $sudo apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends \
      "./$source"
  fi
  (cd "$source" &&
    DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b)
  lintian --info --display-info --fail-on error,warning build-deb/vorlanx_*.changes
  ls build-deb/*.deb
}

# Proves that debian/control names every build dependency: a fresh Debian or
# Ubuntu of release $1 (debootstrap, the buildd variant: build-essential and
# no more) gets debhelper and the Build-Depends, then a normal user there
# builds the package with its tests. Each release keeps its untouched
# debootstrap in build-deb-clean/RELEASE/base and builds in a new copy of it,
# build-deb-clean/RELEASE/root, so that nothing a former run installed hides
# a missing dependency. lintian comes in only after the build and is that
# release's own, whose checks are the ones that release applies. The mirror is
# $VORLANX_MIRROR or debootstrap's own for the release. Needs root (through
# sudo) and takes a while; not part of `test`.
deb_clean() {
  local release=$1 dir=build-deb-clean/$1 components=main
  local root=$dir/root
  # Ubuntu keeps gtest, Google Benchmark and SDL_ttf in universe.
  grep -qs ubuntu "/usr/share/debootstrap/scripts/$release" && components=main,universe
  if [ ! -e "$dir/base.done" ]; then
    $sudo rm -rf "$dir/base"
    mkdir -p "$dir"
    $sudo debootstrap --variant=buildd --components="$components" "$release" "$PWD/$dir/base" \
      ${VORLANX_MIRROR:+"$VORLANX_MIRROR"}
    touch "$dir/base.done"
  fi
  # A run cut short may have left the copy's /proc mounted.
  ! mountpoint -q "$root/proc" || $sudo umount "$root/proc"
  $sudo rm -rf --one-file-system "$root" "$dir/src"
  $sudo cp -a "$dir/base" "$root"
  copy_sources "$dir/src/vorlanx"
  $sudo mv "$dir/src" "$root/src"
  $sudo mount -t proc proc "$root/proc"
  trap "$sudo umount '$PWD/$root/proc'" EXIT
  $sudo chroot "$root" sh -ec '
    export DEBIAN_FRONTEND=noninteractive
    echo "Dpkg::Use-Pty \"0\";" >/etc/apt/apt.conf.d/90no-pty  # the chroot has no /dev/pts
    apt-get update -q
    apt-get install -y -q --no-install-recommends debhelper
    apt-get build-dep -y -q --no-install-recommends /src/vorlanx
    useradd -m builder
    chown -R builder /src'
  $sudo chroot "$root" su builder -c \
    "cd /src/vorlanx && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc -b"
  $sudo chroot "$root" sh -ec '
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends lintian
    su builder -c "lintian --version && \
      lintian --info --display-info --fail-on error,warning /src/vorlanx_*.changes"'
  ls "$root"/src/vorlanx_*.deb
}

# The package as a player gets it: built without its tests (the same tests
# ran in `check`), installed with apt, started by a throw-away user under a
# virtual X display, then purged; the test leaves the machine as it found it.
package() {
  DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" deb
  $sudo /usr/bin/python3 tests/package/package_test.py build-deb/vorlanx_*.deb \
    build-deb/vorlanx-*/obj-*/game tests/desktop/desktop_test.py
}

# Packs the zip $2 (a path from here) from the folder $1/$3, with its entries
# in sorted order, every mtime set to SOURCE_DATE_EPOCH and no owner or extra
# timestamps, so that the same files make the same zip.
pack_zip() {
  local stage=$1 zip=$PWD/$2 top=$3
  find "$stage/$top" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$zip"
  (cd "$stage" && find "$top" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$zip")
}

# The downloads of one version, from the commit checked out, into
# build-release/: the Debian package, the browser site and the Windows game
# as zips, the source as a tarball, and SHA256SUMS of the four. The version is
# debian/changelog's, which must match the CMake project's. A tree with
# changes not committed is refused: the builds take the files on disk but the
# tarball the commit, and the downloads are to be of one thing. Archive times
# are SOURCE_DATE_EPOCH, by default the last commit's time.
release() {
  local version cmake_version arch out=build-release stage=build-release/stage
  version=$(dpkg-parsechangelog -S Version)
  cmake_version=$(sed -n 's/^project(Vorlanx VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
  if [ "$version" != "$cmake_version" ]; then
    echo "release: debian/changelog says $version, CMakeLists.txt $cmake_version" >&2
    return 1
  fi
  # git must answer: a refusal (no checkout, a folder owned by someone else)
  # would read as a clean tree with no commit time.
  local changes commit_time
  changes=$(git status --porcelain) && commit_time=$(git log -1 --format=%ct) || {
    echo "release: git cannot read this checkout" >&2
    return 1
  }
  if [ -n "$changes" ]; then
    echo "release: the tree has changes not committed; commit or stash them first:" >&2
    git status --short >&2
    return 1
  fi
  arch=$(dpkg --print-architecture)
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$commit_time}
  rm -rf "$out"
  mkdir -p "$stage"

  deb
  cp "build-deb/vorlanx_${version}_$arch.deb" "$out/"

  web_build build-web/host
  mkdir "$stage/vorlanx-$version-web"
  cp -r build-web/site/. "$stage/vorlanx-$version-web/"
  cp LICENSE "$stage/vorlanx-$version-web/LICENSE"
  pack_zip "$stage" "$out/vorlanx-$version-web.zip" "vorlanx-$version-web"

  # The Windows zip as `windows` makes it, packed again for fixed times.
  windows_build build-web/host
  unzip -q "build-windows/vorlanx-$version-win64.zip" -d "$stage"
  pack_zip "$stage" "$out/vorlanx-$version-win64.zip" "vorlanx-$version-win64"

  git archive --format=tar --prefix="vorlanx-$version/" HEAD | gzip -n -9 \
    >"$out/vorlanx-$version.tar.gz"

  rm -rf "$stage"
  (cd "$out" && sha256sum "vorlanx_${version}_$arch.deb" "vorlanx-$version-web.zip" \
    "vorlanx-$version-win64.zip" "vorlanx-$version.tar.gz" >SHA256SUMS)
  sh tools/release/check_release.sh "$out" "$version" "$arch"
  ls -l "$out"
}

# Runs one step of `test`, named $1, and says how long it took, so that a slow
# step shows in the log of a long run; step_times sums them all up at the end.
step_names=()
step_seconds=()
step_running=""
timed() {
  local name=$1 start=$SECONDS
  shift
  step_running=$name
  "$@"
  step_running=""
  step_names+=("$name")
  step_seconds+=($((SECONDS - start)))
  echo "== $name took $(minutes $((SECONDS - start)))"
}

minutes() {
  echo "$(($1 / 60)) min $(($1 % 60)) s"
}

# The time of every step run so far, of the installs and the rest between
# them, and of the whole; the step that failed, if one did.
step_times() {
  local i steps=0
  echo
  echo "Step times:"
  for i in "${!step_names[@]}"; do
    printf '  %-16s %s\n' "${step_names[i]}" "$(minutes "${step_seconds[i]}")"
    steps=$((steps + step_seconds[i]))
  done
  [ -z "$step_running" ] || printf '  %-16s %s\n' "$step_running" "FAILED"
  printf '  %-16s %s\n' "installs, other" "$(minutes $((SECONDS - steps)))" \
    "total" "$(minutes "$SECONDS")"
}

# The whole dispatch is one command, read before it runs, and the script ends
# inside it: a long run is not upset when this file is edited meanwhile.
{
case "$mode" in
  run)
    install_missing "${base_packages[@]}"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLANX_TESTS=OFF \
      -DVORLANX_BENCHMARKS=OFF
    cmake --build build -j "$jobs"
    exec build/game/vorlanx
    ;;
  test)
    install_missing "${base_packages[@]}" "${test_packages[@]}" "${deb_packages[@]}"
    install_fuzz_tools
    trap step_times EXIT
    timed check check
    timed sanitize sanitize
    timed fuzz fuzz 60
    timed package package
    install_missing "${web_packages[@]}" "${webtest_packages[@]}"
    timed "web build" web_build build-test
    timed "browser tests" web_test build-test
    install_missing "${windows_packages[@]}" "${wintest_packages[@]}"
    timed "windows tests" win_test
    echo "All tests passed in $(minutes "$SECONDS")."
    ;;
  web)
    install_missing "${base_packages[@]}" "${web_packages[@]}"
    web_build build-web/host
    echo "Vorlanx is served at http://127.0.0.1:8080/ (Ctrl+C stops it)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
    ;;
  webtest)
    install_missing "${base_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" \
      "${webtest_packages[@]}"
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANX_WERROR=ON
    cmake --build build-test -j "$jobs" --target assets vorlanx-replay vorlanx-bitmap-probe \
      vorlanx-frame-timer
    web_build build-test
    web_test build-test
    ;;
  check | sanitize)
    install_missing "${base_packages[@]}" "${test_packages[@]}"
    "$mode"
    ;;
  fuzz)
    install_missing "${base_packages[@]}"
    install_fuzz_tools
    fuzz "${2:-60}"
    ;;
  deb)
    install_missing "${deb_packages[@]}"
    deb
    ;;
  windows)
    install_missing "${base_packages[@]}" "${windows_packages[@]}"
    windows_build build-windows/host
    ;;
  wintest)
    install_missing "${base_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}" \
      "${wintest_packages[@]}"
    win_test
    ;;
  deb-clean)
    install_missing debootstrap
    deb_clean "${2:-$(. /etc/os-release && echo "$VERSION_CODENAME")}"
    ;;
  package)
    install_missing "${base_packages[@]}" "${test_packages[@]}" "${deb_packages[@]}"
    package
    ;;
  release)
    install_missing "${base_packages[@]}" "${deb_packages[@]}" "${web_packages[@]}" \
      "${windows_packages[@]}" zip unzip git
    release
    echo "The release took $(minutes "$SECONDS")."
    ;;
  *)
    echo "usage: bash build.sh [run|test|check|sanitize|fuzz [SECONDS]|deb|deb-clean [RELEASE]|package|release|web|webtest|windows|wintest]" >&2
    exit 2
    ;;
esac
exit
}
