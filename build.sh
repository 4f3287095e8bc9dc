#!/usr/bin/env bash
# Sets up a Debian machine for Vorlanx, builds it, and plays or tests it.
#
#   bash build.sh run        install what is missing, build, play
#   bash build.sh test       install what is missing, build, run every test
#   bash build.sh sanitize   the tests again under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core)
if [ "$mode" != run ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth python3 python3-xlib
             clang-format desktop-file-utils appstream openbox)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
  run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLANX_TESTS=OFF \
      -DVORLANX_BENCHMARKS=OFF
    cmake --build build -j "$jobs"
    exec build/game/vorlanx
    ;;
  test)
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANX_WERROR=ON
    cmake --build build-test -j "$jobs"
    ctest --test-dir build-test --output-on-failure -j "$jobs"
    ;;
  sanitize)
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLANX_WERROR=ON \
      -DVORLANX_SANITIZE=ON -DVORLANX_BENCHMARKS=OFF
    cmake --build build-sanitize -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
      ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: bash build.sh [run|test|sanitize]" >&2
    exit 2
    ;;
esac
