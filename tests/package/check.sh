#!/usr/bin/env bash
# Checks the release zip that scripts/package.sh makes from a bin folder: exactly the four programs, the
# read-me and SHA256SUMS.txt at its top level and the samples in samples/, every sum right, the programs
# those of the build stripped of their debug sections and stamped with the commit's time, a read-me that
# names the version, every message box and working example files, and the same
# bytes again from a second build of the same sources in another folder, and from a packager in another
# time zone with another umask.
#   tests/package/check.sh <bin folder> <output folder>      (the zip goes to the output folder)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(realpath "$1")
out=$(realpath -m "$2")
failed=0
fail() { echo "FAIL $*"; failed=1; }

zip=$(bash "$root/scripts/package.sh" "$bin" "$out") || { echo "FAIL the package was not made"; exit 1; }
echo "made $zip"

# What it holds.
# shellcheck source=/dev/null
. "$bin/../kinds.sh"
programs="Korvane.exe Pelcan.dll $KV_PRODUCT_PROGRAMS"
expected=$(printf '%s\n' $programs README.txt SHA256SUMS.txt; cd "$root/samples" && ls *.dat | sed 's|^|samples/|')
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$listed" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "the zip holds: $(tr '\n' ' ' <<<"$listed")"
unpacked=$(mktemp -d)
second=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$unpacked" "$second" "$elsewhere" "${stripped:-}"' EXIT
unzip -q "$zip" -d "$unpacked"
(cd "$unpacked" && tr -d '\r' <SHA256SUMS.txt | sha256sum --quiet -c -) || fail "SHA256SUMS.txt does not match the files"
# The programs are the build's after the toolchain's strip under the commit's time (SOURCE_DATE_EPOCH),
# with no debug section or symbol left, and the PE header's time stamp (the 4 bytes 8 past the "PE"
# signature that the DOS header's offset 60 points at) is the commit's.
epoch=$(cd "$root" && git log -1 --format=%ct 2>/dev/null) || epoch=${SOURCE_DATE_EPOCH:-1767225600}
stripped=$(mktemp -d)
pe_stamp() {
  local at
  at=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  [ "$(od -An -c -j"$at" -N4 "$1" | tr -d ' ')" = 'PE\0\0' ] || { echo "no PE header"; return; }
  od -An -tu4 -j$((at + 8)) -N4 "$1" | tr -d ' '
}
for f in $programs; do
  SOURCE_DATE_EPOCH=$epoch i686-w64-mingw32-strip -o "$stripped/$f" "$bin/$f" || fail "$f cannot be stripped"
  cmp -s "$stripped/$f" "$unpacked/$f" || fail "$f in the zip is not the one built, stripped"
  debug=$(i686-w64-mingw32-objdump -h "$unpacked/$f" | awk '$2 ~ /^\.debug/ { print $2 } /DEBUGGING/ { print prev } { prev = $2 }' | sort -u | tr '\n' ' ')
  [ -z "$debug" ] || fail "$f in the zip carries debug sections: $debug"
  headers=$(i686-w64-mingw32-objdump -p "$unpacked/$f")
  grep -q '^[[:space:]]*symbols stripped' <<<"$headers" || fail "$f in the zip keeps its symbols"
  stamp=$(pe_stamp "$unpacked/$f")
  [ "$stamp" = "$epoch" ] || fail "$f in the zip is stamped $stamp, not the commit's time $epoch"
done
version=$(sed -n 's/^#define KORVANE_VERSION_TEXT "\([0-9.]*\)".*/\1/p' "$root/res/Version.h")
[ -n "$version" ] && [ "$(basename "$zip")" = "Korvane-$version-win32.zip" ] || fail "the zip's name does not name the version \"$version\""
# The read-me as Notepad shows it: each title's underline as wide as the title (a full-width character
# takes two columns), and every message box of the program named, line ends as " / ", a file's name as
# X, the grid settings' range as it is.
readme=$(sed '1s/^\xef\xbb\xbf//' "$unpacked/README.txt" | tr -d '\r')
[ "$(grep -cxF "Korvane $version" <<<"$readme")" -eq 2 ] || fail "README.txt's two titles do not name the version"
underlines=$(LC_ALL=C.UTF-8 awk 'prev != "" && /^=+$/ { print prev "\t" length($0) } { prev = $0 }' <<<"$readme")
[ -n "$underlines" ] || fail "README.txt has no underlined title"
while IFS=$'\t' read -r title width; do
  [ -z "$title" ] && continue
  [ "$(printf '%s' "$title" | LC_ALL=C.UTF-8 wc -L)" -eq "$width" ] || fail "README.txt underlines \"$title\" with $width ="
done <<<"$underlines"
messages=$(cd "$root" && {
  grep -ohP '(MessageBox\(|MessageBox\(nResult == 3 \? |pszRefusal = )"\K[^"]*' view/*.cpp run/*.cpp app/*.cpp model/*.cpp
  grep -ohP '"\K[^"]*(起動できません|できませんでした。)(?=")' run/Kinds.cpp
  grep -ohP 'msg\.Format\("\K[^"]*' base/File.cpp | sed 's/%s/X/'
  grep -ohP 'AfxInteger\w*Text\([^)]*\)[^"]*"\K[^"]*' platform/core/Window.cpp
  grep -ohP 'text\.Format\("\K[^"]*から[^"]*' platform/core/Window.cpp | sed 's/%d/5/; s/%d/20/'
} | sed 's/\(\\n\)\{1,\}/ \/ /g' | sort -u)
[ "$(wc -l <<<"$messages")" -ge 20 ] || fail "the program's message boxes were not found in its sources"
# Its example node file and start/goal file, as a user would copy them (indented by six blanks), make a
# problem that the solvers solve (with the command line of the native build, when there is one).
solve=$root/build/native/solver/korvane-solve
if [ -x "$solve" ]; then
  grep -E '^ {6}( {2}[0-9]| [0-9]{2})(   [0-9]| {2}[0-9]{2}){6}$' <<<"$readme" | sed 's/^ \{6\}//; s/$/\r/' >"$unpacked/example-nodes.dat"
  grep -E '^ {6}( {2}[0-9]| [0-9]{2})(   [0-9]| {2}[0-9]{2})$' <<<"$readme" | sed 's/^ \{6\}//; s/$/\r/' >"$unpacked/example-cars.dat"
  "$solve" evarin --seconds 0.2 --node "$unpacked/example-nodes.dat" --goal "$unpacked/example-cars.dat" >/dev/null ||
    fail "README.txt's example files make no problem that the solvers solve"
fi
while IFS= read -r message; do
  grep -qF -- "$message" <<<"$readme" || fail "README.txt does not name the message \"$message\""
done <<<"$messages"
# The messages that the program and the solvers put together from a format: each named in the read-me
# with its names and numbers as the read-me writes them (X, F, 5 and the like), one word each.
formats=$(cd "$root" && grep -ohP '\btext\.Format\("\K[^"]*' view/*.cpp run/*.cpp app/*.cpp solver/program/*.cpp |
  grep -v '^%s$' | sed 's/\(\\n\)\{1,\}/ \/ /g' | sort -u)
[ "$(wc -l <<<"$formats")" -ge 5 ] || fail "the program's formatted messages were not found in its sources"
while IFS= read -r format; do
  pattern=$(perl -pe 's/(%[su])|(.)/defined $1 ? "\\S+" : quotemeta($2)/ge' <<<"$format")
  LC_ALL=C grep -qP -- "$pattern" <<<"$readme" || fail "README.txt does not name the message \"$format\""
done <<<"$formats"

# The same bytes from another build of the same sources.
cmake --no-warn-unused-cli -S "$root" -B "$second/build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$second/build" -j"$(nproc 2>/dev/null || echo 2)" --target Korvane Pelcan ${KV_PRODUCT_PROGRAMS//.exe/} >/dev/null ||
  fail "the second build failed"
again=$(bash "$root/scripts/package.sh" "$second/build/bin" "$second/out") || fail "the second package was not made"
if [ -n "${again:-}" ] && cmp -s "$zip" "$again"; then
  echo "the second build gives the same bytes: $(sha256sum "$zip" | cut -c1-16)…"
else
  fail "a second build of the same sources gives another zip"
fi
# The same bytes from a packager whose clock shows another zone's time, whose umask keeps files to their
# owner and who gives a SOURCE_DATE_EPOCH of its own: a zone whose offset now differs from the caller's, a
# umask other than the caller's, and a time other than the commit's, which the checkout's commit
# overrides.
zone=Pacific/Kiritimati
[ "$(date +%z)" = "$(TZ=$zone date +%z)" ] && zone=America/New_York
mask=077
[ "$(umask)" = 0077 ] && mask=002
there=$(umask "$mask" && TZ=$zone SOURCE_DATE_EPOCH=86400 bash "$root/scripts/package.sh" "$bin" "$elsewhere/out") ||
  fail "the package was not made under TZ=$zone and umask $mask"
if [ -n "${there:-}" ] && cmp -s "$zip" "$there"; then
  echo "a packager under TZ=$zone, umask $mask and SOURCE_DATE_EPOCH=86400 gives the same bytes"
else
  fail "a packager under TZ=$zone, umask $mask and SOURCE_DATE_EPOCH=86400 gives another zip: $(zipinfo "${there:-/dev/null}" 2>/dev/null | sed -n 3p)"
fi
[ "$failed" -eq 0 ]
