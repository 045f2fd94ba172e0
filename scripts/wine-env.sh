# Sourced by the scripts that run Korvane's Windows programs under Wine: a 32-bit prefix that Japanese
# texts survive (code page 932, the dialog fonts mapped to an installed Japanese font), quiet Wine, and a
# helper for a virtual X display.
#   [KORVANE_WINEPREFIX=<prefix>] source scripts/wine-env.sh      (default prefix ~/.cache/korvane-wine;
#   not an argument: a sourced file sees the caller's own arguments)
# Afterwards: korvane_start_display / korvane_stop_display, korvane_wine_path <unix path>.
#
# Wine's windows live in a virtual desktop of KORVANE_WINE_DESKTOP (default 1024x768, "off" for none):
# with no window manager, as in Xvfb, Wine would draw no captions and a maximised window would not fill
# the screen. korvane_start_display makes the X screen the same size.
#
# Wine draws the caption buttons (minimise, maximise, restore, close) as the characters 0 1 2 r of its
# symbol font Marlett. Debian's Wine 8 looks for its own fonts in "<data dir>\../fonts\" (WINEDEBUG=+file
# shows "usr\share\wine\../fonts\..." not found), not in /usr/share/wine/fonts where fonts-wine puts them,
# so Marlett is missing and the buttons come out as those letters in whatever face stands in. The prefix
# registers Marlett alone by its full path; Wine's other faces (Tahoma, MS Sans Serif, System) stay absent,
# so the replacements below still decide how the texts look.

export WINEPREFIX=${KORVANE_WINEPREFIX:-$HOME/.cache/korvane-wine}
export WINEARCH=win32
export WINEDEBUG=${KORVANE_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its code page from the locale; LC_ALL or LC_CTYPE would win over LANG.
export LANG=ja_JP.UTF-8
unset LC_ALL LC_CTYPE
KORVANE_WINE_DESKTOP=${KORVANE_WINE_DESKTOP:-1024x768}
KORVANE_WINE_MARLETT=/usr/share/wine/fonts/marlett.ttf

# The registry text, UTF-16LE with a byte order mark: an ANSI REGEDIT4 file would lose the kanji.
korvane_wine_reg() {
  local desktop='"Desktop"=-' marlett
  [ "$KORVANE_WINE_DESKTOP" != off ] && desktop='"Desktop"="Default"'
  marlett=$(korvane_wine_path "$KORVANE_WINE_MARLETT")
  marlett=${marlett//\\/\\\\}
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<END
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"Tahoma"="IPAPGothic"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]
"Marlett (TrueType)"="$marlett"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
$desktop

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="$KORVANE_WINE_DESKTOP"

END
}

# A Unix path as the Windows programs see it: drive Z: is the Unix root in every prefix.
korvane_wine_path() {
  local p
  p=$(realpath -m "$1")
  printf 'Z:%s\n' "${p//\//\\}"
}

# Creates the prefix once, and imports the settings again only when they change (a copy of what was
# imported is kept). A lock keeps two scripts that start at once from building one prefix twice.
korvane_wine_setup() {
  [ -f "$KORVANE_WINE_MARLETT" ] ||
    echo "wine-env: no $KORVANE_WINE_MARLETT (package fonts-wine): the caption buttons will show letters" >&2
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "wine-env: creating the Wine prefix $WINEPREFIX" >&2
      wineboot -i >/dev/null 2>&1 || { echo "wine-env: wineboot failed" >&2; exit 1; }
      wineserver -w
    fi
    reg="$WINEPREFIX/korvane.reg"
    korvane_wine_reg >"$reg.new"
    if cmp -s "$reg.new" "$reg"; then
      rm -f "$reg.new"
    else
      wine regedit /S "$(korvane_wine_path "$reg.new")" >/dev/null 2>&1 || { echo "wine-env: regedit failed" >&2; exit 1; }
      wineserver -w
      mv "$reg.new" "$reg"
    fi
  ) 9>"$WINEPREFIX.lock"
}

# Starts Xvfb on a display that is free (the server picks it) and points DISPLAY at it.
korvane_start_display() {
  local size=${1:-} fdfile i
  if [ -z "$size" ]; then
    size=1024x768x24
    [ "$KORVANE_WINE_DESKTOP" != off ] && size=${KORVANE_WINE_DESKTOP}x24
  fi
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  KORVANE_XVFB_PID=$!
  for i in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    kill -0 "$KORVANE_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$fdfile" ]; then
    rm -f "$fdfile"
    echo "wine-env: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

korvane_stop_display() {
  if [ -n "${KORVANE_XVFB_PID:-}" ]; then
    kill "$KORVANE_XVFB_PID" 2>/dev/null || true
    wait "$KORVANE_XVFB_PID" 2>/dev/null || true
    KORVANE_XVFB_PID=
  fi
}

korvane_wine_setup
