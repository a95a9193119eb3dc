#!/bin/bash
# Builds the fuzz targets (when needed) and runs each for a bounded time on a copy of its seed corpus, so a
# run never grows the corpus kept in the repository. Fails when any target finds a crash, a sanitizer
# report, a leak or a broken invariant, and prints the input that reproduces it.
#
#   fuzz/run.sh SECONDS [TARGET...]     e.g. fuzz/run.sh 20, fuzz/run.sh 600 KeyFilterFuzz
#
# FUZZ_BUILD_DIR chooses the build directory (default build-fuzz beside fuzz/); FUZZ_CXX the clang++ to use.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
build=${FUZZ_BUILD_DIR:-$top/build-fuzz}
all_targets=(StrToFloatFuzz LayoutTextFuzz WaveImageFuzz KeyFilterFuzz)

seconds=${1:-}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 SECONDS [TARGET...]   (targets: ${all_targets[*]})" >&2
    exit 2
fi
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
    if [ ! -d "$here/corpus/$target" ]; then
        echo "$0: unknown target $target (targets: ${all_targets[*]})" >&2
        exit 2
    fi
done

compiler=${FUZZ_CXX:-clang++}
if ! command -v "$compiler" > /dev/null; then
    echo "$0: $compiler not found: the fuzz targets need clang (packages clang and libclang-rt-14-dev)" >&2
    exit 2
fi
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" || exit 2
fi
# The machine is shared: two compile jobs at most.
cmake --build "$build" -j2 --target "${targets[@]}" || exit 2

work=$(mktemp -d "${TMPDIR:-/tmp}/tavelin-fuzz.XXXXXX") || exit 2
chmod 700 "$work"

# Readable stack traces when the symbolizer is installed (package llvm-14).
for symbolizer in llvm-symbolizer-14 llvm-symbolizer; do
    if command -v "$symbolizer" > /dev/null; then
        export ASAN_SYMBOLIZER_PATH=$(command -v "$symbolizer")
        break
    fi
done
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=suppressions=$here/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}
# Qt wants a private runtime directory; without one it says so on every start.
export XDG_RUNTIME_DIR=$work

failed=()
report=()
for target in "${targets[@]}"; do
    corpus=$work/$target-corpus
    artifacts=$work/$target-artifacts
    log=$work/$target.log
    mkdir -p "$artifacts"
    cp -r "$here/corpus/$target" "$corpus"
    dictionary=()
    [ -f "$here/$target.dict" ] && dictionary=(-dict="$here/$target.dict")
    echo "== $target: ${seconds} s"
    (cd "$work" && "$build/$target" "$corpus" "${dictionary[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" > "$log" 2>&1)
    status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    found=$(find "$artifacts" -type f | head -1)
    if [ $status -ne 0 ] || [ -n "$found" ]; then
        failed+=("$target")
        report+=("$(printf '%-16s %12s executions  FAILED (exit %d)' "$target" "${executions:-?}" "$status")")
        echo "!! $target failed (exit $status):"
        grep -E "^($target: |  (text|steps|state|value|written): |==[0-9]+==ERROR|SUMMARY)" "$log" | head -12
        echo "!! The end of its log ($log):"
        grep -v -E '^(#[0-9]+|\s+NEW_FUNC|")' "$log" | tail -40
        if [ -n "$found" ]; then
            echo "!! The input that reproduces it: $found ($(stat -c %s "$found") bytes)"
            od -A d -t x1z -v "$found" | head -40
            echo "   base64: $(base64 -w0 "$found")"
            echo "   Run it again with: $build/$target $found"
        fi
    else
        report+=("$(printf '%-16s %12s executions  %6s per second  ok' "$target" "$executions" "$rate")")
        echo "   $executions executions, $rate per second, no findings"
    fi
done

echo "== Fuzzing, ${seconds} s per target:"
printf '   %s\n' "${report[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "== Failed: ${failed[*]}. Logs and reproducers are kept in $work"
    exit 1
fi
rm -rf "$work"
exit 0
