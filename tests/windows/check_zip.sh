#!/usr/bin/env bash
# The Windows zip as make windows packs it: one folder zemlo99/ holding exactly
# the four programs, the show's archive (the Linux build's), an empty data/,
# README.txt and LICENSES.txt (packaging/notices.py windows) with Windows line
# endings; the unpacked folder beside it the same.
# Usage: check_zip.sh ZIP SHOW_ARCHIVE
set -u
zip=$1 archive=$2
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$zip" ] || fail "$zip is missing (make windows packs it)"
want="zemlo99/
zemlo99/LICENSES.txt
zemlo99/README.txt
zemlo99/anmtool.exe
zemlo99/data/
zemlo99/kistel.exe
zemlo99/zemlo99-capture.exe
zemlo99/zemlo99.exe
zemlo99/zemlo99.ks"
got=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "the zip holds:
$got"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unzip -q "$zip" -d "$dir" || fail "cannot unpack $zip"
cmp -s "$dir/zemlo99/zemlo99.ks" "$archive" || fail "zemlo99.ks is not the show's archive"
readme=$dir/zemlo99/README.txt
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "README.txt has lines without CR LF"
grep -q "zemlo99.exe" "$readme" || fail "README.txt does not say how to run the show"
notices=$(python3 "$(dirname "$0")/../../packaging/notices.py" check "$zip") || fail "$notices"
diff -r "$dir/zemlo99" "$(dirname "$zip")/zemlo99" >/dev/null || fail "the unpacked folder differs from the zip"
echo "ok: $(echo "$got" | wc -l) entries"
