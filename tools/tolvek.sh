#!/usr/bin/env bash
# One entry point for the two set-up commands of the README:
#   tools/tolvek.sh run   installs what is missing, builds and starts the program
#   tools/tolvek.sh test  installs what is missing, builds and runs the whole suite,
#                         then again in a build with AddressSanitizer and UBSan
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

# Debian 12 packages the build, the tests and the look at the windows need (Xvfb, openbox and xprop for
# the test of placement under a window manager).
packages=(
    build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    fonts-liberation fonts-dejavu-core
    cups cups-client cups-filters poppler-utils libcups2-dev
    libxcb1-dev xvfb openbox x11-utils
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Instalando: ${missing[*]}"
        as_root apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

jobs=$(nproc 2>/dev/null || echo 4)

build() { # build DIR [extra cmake args]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# Each libFuzzer target runs for a short, bounded time from its seed corpus. A target whose folder holds a
# file max_len takes inputs up to that many bytes; without one, libFuzzer's own guess from the seeds (at
# least 4096 bytes, at most 1 MiB). What a run finds stays in the target's build folder: the inputs that
# failed in artifacts/, the run's whole report in fuzz.log, which is printed in full when the target fails.
fuzz() {
    echo "== Fuzzing"
    build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTOLVEK_FUZZ=ON -DTOLVEK_TESTS=OFF -DTOLVEK_WERROR=ON
    local target name corpus dir limits
    for target in build-fuzz/fuzz/*/fuzz_*; do
        [ -f "$target" ] && [ -x "$target" ] || continue # not the targets' _autogen folders
        name=$(basename "$target")
        corpus="fuzz/${name#fuzz_}/corpus"
        dir=$(dirname "$target")
        limits=()
        [ -f "fuzz/${name#fuzz_}/max_len" ] && limits=(-max_len="$(tr -d '[:space:]' <"fuzz/${name#fuzz_}/max_len")")
        mkdir -p "build-fuzz/corpus-$name" "$dir/artifacts"
        echo "-- $name"
        if ! "$target" -max_total_time="${TOLVEK_FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 "${limits[@]}" \
            -artifact_prefix="$dir/artifacts/" "build-fuzz/corpus-$name" "$corpus" >"$dir/fuzz.log" 2>&1; then
            cat "$dir/fuzz.log"
            echo "$name ha fallado: informe en $dir/fuzz.log, entradas en $dir/artifacts/" >&2
            return 1
        fi
        tail -n 3 "$dir/fuzz.log"
    done
}

# Every C++ file of the tree as .clang-format describes it; a file that drifts fails the test command.
check_format() {
    echo "== Format"
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

case "${1:-}" in
run)
    install_missing
    build build -DTOLVEK_WERROR=OFF
    exec ./build/tolvek
    ;;
test)
    install_missing
    check_format
    # The tests' builds treat every warning as an error, so that the build stays free of them.
    build build -DTOLVEK_WERROR=ON
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600)
    fuzz
    echo "== Same suite with AddressSanitizer and UndefinedBehaviorSanitizer"
    build build-asan -DTOLVEK_SANITIZE=ON -DTOLVEK_WERROR=ON
    (cd build-asan && QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS=suppressions="$top/tests/lsan.supp" \
        ctest --output-on-failure -j "$jobs" --timeout 900)
    ;;
*)
    echo "uso: tools/tolvek.sh run|test" >&2
    exit 2
    ;;
esac
