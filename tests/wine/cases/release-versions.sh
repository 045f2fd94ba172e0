# The binaries say what they are, as their properties on Windows show it: Korvane.exe, Evarin.exe,
# Dorvik.exe and Pelcan.dll each carry a version resource (product Korvane, the release's product
# version, its own file version and description) and the three programs a manifest that asks to run as
# the invoking user and names the supported Windows versions. Read with GetFileVersionInfoW and the
# manifest resource by korvane_versions.exe; the versions expected come from res/Version.h.
source "$KV_ROOT/tests/wine/tour/checks.sh"
header=$KV_ROOT/res/Version.h
text() { sed -n "s/^#define $1_VERSION_TEXT \"\\(.*\\)\"/\\1/p" "$header"; }
numbers() { sed -n "s/^#define $1_VERSION \\([0-9,]*\\)$/\\1/p" "$header" | tr , .; }
release=$(text KORVANE)
check "res/Version.h names the release's version" [ -n "$release" -a -n "$(numbers KORVANE)" ]
(cd "$KV_WORK" && wine korvane_versions.exe Korvane.exe $KV_PRODUCT_PROGRAMS Pelcan.dll 2>>"$KV_OUT/wine.log") |
  tr -d '\r' >"$KV_OUT/versions.txt" || true
cat "$KV_OUT/versions.txt"

failures=0
expect() {
  local file=$1 item=$2 want=$3 got
  got=$(awk -v f="$file" -v i="$item" '$1 == f && $2 == i { $1 = ""; $2 = ""; sub(/^  /, ""); print; exit }' "$KV_OUT/versions.txt")
  if [ "$got" != "$want" ]; then
    echo "FAILED: $file $item is \"$got\", not \"$want\""
    failures=$((failures + 1))
  fi
}
# Windows Vista, 7, 8, 8.1, 10 and 11.
supported="{e2011457-1546-43c5-a5fe-008deee3d3f0} {35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} {1f676c76-80e1-4239-95bb-83d0f6d0da78} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
rows=("Korvane.exe KORVANE app" "Pelcan.dll PELCAN dll")
# Each solver program's own version is <PROGRAM>_VERSION.
for program in $KV_PRODUCT_PROGRAMS; do rows+=("$program $(tr a-z A-Z <<<"${program%.exe}") app"); done
for row in "${rows[@]}"; do
  read -r file own type <<<"$row"
  expect "$file" file-version "$(numbers "$own")"
  expect "$file" FileVersion "$(text "$own")"
  expect "$file" product-version "$(numbers KORVANE)"
  expect "$file" ProductVersion "$release"
  expect "$file" ProductName Korvane
  expect "$file" OriginalFilename "$file"
  expect "$file" file-type "$type"
  description=$(awk -v f="$file" '$1 == f && $2 == "FileDescription"' "$KV_OUT/versions.txt")
  [ -n "$description" ] || { echo "FAILED: $file has no file description"; failures=$((failures + 1)); }
  if [ "$type" = app ]; then
    expect "$file" execution-level asInvoker
    listed=$(awk -v f="$file" '$1 == f && $2 == "supported-os" { print $3 }' "$KV_OUT/versions.txt" | sort | tr '\n' ' ')
    [ "$listed" = "$(tr ' ' '\n' <<<"$supported" | sort | tr '\n' ' ')" ] ||
      { echo "FAILED: $file names the supported Windows versions $listed"; failures=$((failures + 1)); }
  fi
done
check "every binary's version resource and every program's manifest are as res/Version.h and the release say" \
  [ "$failures" -eq 0 ]
solvers=""
for program in $KV_PRODUCT_PROGRAMS; do solvers+="$program $(text "$(tr a-z A-Z <<<"${program%.exe}")"), "; done
note "$solvers""Korvane.exe and Pelcan.dll $release; the programs run asInvoker"
