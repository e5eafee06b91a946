#!/usr/bin/env bash
# Builds the .rfs reader and wildcard fuzzer with clang's libFuzzer and runs it.
# Usage: run_fuzz.sh REPOSITORY_ROOT WORK_FOLDER [SECONDS]
# The test suite runs it briefly; run it by hand with more seconds for a longer search.
# Exit 77 (test skipped) when clang++ or libFuzzer is not on the machine.
set -euo pipefail
root=$1
work=$2
seconds=${3:-15}

cxx=$(command -v clang++ || command -v clang++-14 || true)
if [[ -z "$cxx" ]]; then
  echo "clang++ not found: fuzzer skipped"
  exit 77
fi

sources=(
  "$root/common/rfs/fuzz/rfs_fuzz.cpp"
  "$root/common/rfs/rfs.cpp" "$root/common/rfs/rfs_file.cpp" "$root/common/rfs/rfs_import.cpp"
  "$root/common/wildcard/wildcard.cpp" "$root/common/wildcard/wildcard_pattern.cpp"
  "$root/common/wildcard/wildcard_set.cpp" "$root/common/wildcard/prefix_index.cpp"
  "$root/encorva/bit_ops.cpp" "$root/encorva/hex_text.cpp" "$root/encorva/scrambler.cpp"
  "$root/encorva/encryption_zipper.cpp" "$root/common/utils/atomic_file.cpp"
)

mkdir -p "$work/corpus" "$work/artifacts"
binary="$work/rfs_fuzz"

# Rebuild only when a source or header is newer than the binary.
rebuild=1
if [[ -x "$binary" ]]; then
  rebuild=0
  newer=$(find "$root/common/rfs" "$root/common/wildcard" "$root/encorva" \
    "$root/common/utils/atomic_file.cpp" "$root/common/utils/atomic_file.h" \
    -newer "$binary" -name '*.[ch]*' -print -quit)
  [[ -n "$newer" ]] && rebuild=1
fi
if [[ $rebuild == 1 ]]; then
  if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
      "$cxx" -x c++ -fsanitize=fuzzer -o "$work/probe" - 2>/dev/null; then
    echo "libFuzzer not available for $cxx: fuzzer skipped"
    exit 77
  fi
  "$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root" "${sources[@]}" -o "$binary.new"
  mv "$binary.new" "$binary"
fi

# Seeds: a stored list file, a pattern and text, a set of patterns.
printf '\x00\xF5\x26\x26\x16\x3D\x11\x11\x32\x32\x32\x0D\x0A\x0D\x0A' > "$work/corpus/seed-file"
printf '\x01http://*.site[a-c]?.com/#*\nhttp://www.sitea1.com/2x' > "$work/corpus/seed-match"
printf '\x02HTTP://A.COM/x.exe\nhttp://a.com/*\n*.exe\n[!a]*\nhttp://*/x*' > "$work/corpus/seed-set"
printf '\x03http://shop.site7.com/\nhttp://*.site7.com/*\n*.site8.com/*' > "$work/corpus/seed-crowd"

cd "$work"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1" \
  "$binary" -max_total_time="$seconds" -timeout=10 -error_exitcode=1 -max_len=4096 -seed=1 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus"
