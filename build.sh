#!/usr/bin/env bash
# Builds the Tarvex performance calculator on Debian, installing what is missing.
#   ./build.sh run    build and start the program
#   ./build.sh test   build and run every test (normal build, then sanitizer build)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-base-dev-tools libgl-dev python3 python3-numpy
          clang-format)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {  # build DIR [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  run)
    install_missing
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Tarvex is a desktop program and needs a display, but neither DISPLAY nor" >&2
      echo "WAYLAND_DISPLAY is set. Run this from a desktop session (or under xvfb-run)." >&2
      exit 1
    fi
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec ./build/src/ui/tarvex
    ;;
  test)
    install_missing
    export QT_QPA_PLATFORM=offscreen
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    (cd build && ctest --output-on-failure -j "$jobs")
    echo "== again with AddressSanitizer and UndefinedBehaviorSanitizer =="
    # The chart-table check ran above; it reads no build, so the second build skips it.
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON -DTARVEX_BUILD_BENCHMARKS=OFF \
      -DTARVEX_CHECK_CHART_TABLES=OFF
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs")
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
