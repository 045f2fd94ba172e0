# Helpers for the Wine test cases, sourced by tests/wine/run.sh into the shell of each case (with set -e,
# so the first helper that fails ends the case as failed). The case runs in $KV_WORK, a copy of the bin
# folder's programs; $KV_OUT is its folder of logs and screenshots; $KV_ROOT is the repository.
#
#   start <program> [arguments]   starts a program of the work folder in the background; $KV_PID is its
#                                 process id (the Wine process of that program)
#   start_in <folder> <program> [arguments]   the same in another folder
#   drive <<'END' ... END         runs the driver (tests/wine/driver) on the script given on standard input,
#                                 taking the screenshots it asks for; fails when the driver does. A line
#                                 "step <name> [arguments]" stands for the lines that the shell function
#                                 <name> prints: a named step of setup-lib.sh or tour/checks.sh, or a
#                                 case's own
#   close_program                 closes Korvane's window, which must end the program with exit code 0
#   number_of <name>              the number of a command or control name, as the driver reads it
#   shot <name>                   keeps a picture of the screen as <name>.png
#   ended <pid> [seconds]         waits for a started program to end (default 20 s); $KV_STATUS is its exit code
#   running <pid>                 the started program still runs
#   expect_status <code>          the program that ended last exited with <code>
#   case_processes <pattern>      the process ids of this case's programs whose command line matches
#
# The driver takes commands, controls and buttons by name: the #define lines of these headers of the
# repository give the names (IDOK, IDCANCEL, IDYES, IDNO and SC_ values come from the Windows headers).

KV_NAME_HEADERS=(res/resource.h platform/FrameworkIds.h tests/wine/demo/DemoIds.h)

# The solver kinds of the build (kinds/SolverKinds.def, as CMake writes them beside the bin folder):
# KV_KINDS (their ids), KV_PRODUCT_PROGRAMS, and a kind's fields through kind_field.
# shellcheck source=/dev/null
. "$KV_BIN/../kinds.sh"
# kind_field <id> <FIELD>: PROGRAM (without .exe), NAME, COMMAND, WORD, MENU, INTERVAL, ...
kind_field() { local var="KV_KIND_$1_$2"; printf '%s\n' "${!var}"; }
# kind_of_program <program without .exe>: the kind's id.
kind_of_program() {
  local id
  for id in $KV_KINDS; do [ "$(kind_field "$id" PROGRAM)" = "$1" ] && echo "$id"; done
  return 0
}
# The product kinds' programs as one pattern for pgrep.
solver_pattern() { tr ' ' '|' <<<"$KV_PRODUCT_PROGRAMS"; }
# The processes of this case whose command line matches a pattern for pgrep: the programs that the case
# started and those that they started, which all inherit its $KV_OUT. A process's current folder cannot
# tell them: while Wine lists a folder it makes that folder the process's current one for a moment (a
# fraction of a millisecond), and a solver lists the system's font folder soon after it starts.
case_processes() {
  local pid
  for pid in $(pgrep -f "$1" || true); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "KV_OUT=$KV_OUT" && echo "$pid"
  done
  return 0
}
KV_DRIVES=0

# Runs korvane_driver.exe in the work folder with those names.
driver() {
  local header names=""
  for header in "${KV_NAME_HEADERS[@]}"; do names+="${names:+;}$(korvane_wine_path "$KV_ROOT/$header")"; done
  (cd "$KV_WORK" && KORVANE_DRIVER_NAMES=$names exec wine korvane_driver.exe "$@" 2>>"$KV_OUT/wine.log")
}

number_of() {
  local names="$KV_OUT/names.txt"
  if [ ! -s "$names" ]; then
    driver -names >"$names.new" || { cat "$names.new" >&2; return 1; }
    tr -d '\r' <"$names.new" >"$names" && rm "$names.new"
  fi
  awk -v name="$1" '$1 == name { print $2; found = 1 } END { exit !found }' "$names" && return 0
  echo "unknown name \"$1\": the driver's names ($names) do not hold it" >&2
  return 1
}

# The script with each "step <name> [arguments]" line replaced by what <name> prints.
expand_steps() {
  local line name args
  while IFS= read -r line; do
    if [[ $line =~ ^step[[:space:]]+([^[:space:]]+)[[:space:]]*(.*)$ ]]; then
      name=${BASH_REMATCH[1]} args=${BASH_REMATCH[2]}
      if ! declare -F "$name" >/dev/null; then
        echo "no step \"$name\": no shell function of that name (lib.sh, setup-lib.sh, tour/checks.sh or the case)" >&2
        return 1
      fi
      # shellcheck disable=SC2086 # the arguments are words
      "$name" $args || return 1
    else
      printf '%s\n' "$line"
    fi
  done
}

start() {
  start_in "$KV_WORK" "$@"
}

start_in() {
  local folder=$1 program=$2
  shift 2
  (cd "$folder" && exec wine "$program" "$@") >>"$KV_OUT/wine.log" 2>&1 &
  KV_PID=$!
  echo "$KV_PID" >>"$KV_OUT/started.pids"
  echo "started $program $* in $folder (process $KV_PID)"
}

shot() {
  import -window root "$KV_OUT/$1.png"
  echo "screenshot $1.png"
}

drive() {
  KV_DRIVES=$((KV_DRIVES + 1))
  local script="$KV_OUT/drive-$KV_DRIVES.txt" ack="$KV_OUT/ack" line name
  echo "driver script $(basename "$script"):"
  expand_steps >"$script" || { echo "driver script $(basename "$script") failed (a step)"; return 2; }
  mkdir -p "$ack"
  KORVANE_DRIVER_ACKDIR=$(korvane_wine_path "$ack") driver "$(korvane_wine_path "$script")" |
    while IFS= read -r line; do
      line=${line%$'\r'}
      case "$line" in
        "@@screenshot "*)
          name=${line#@@screenshot }
          shot "$name"
          touch "$ack/$name.done"
          ;;
        *) printf '%s\n' "$line" ;;
      esac
    done
  local status=${PIPESTATUS[0]}
  [ "$status" -eq 0 ] || echo "driver script $(basename "$script") failed ($status)"
  return "$status"
}

# A child that has ended stays a zombie until it is waited for, and kill -0 still finds it.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

ended() {
  local pid=$1 seconds=${2:-20} i
  for ((i = 0; i < seconds * 10; i++)); do
    if ! running "$pid"; then
      KV_STATUS=0
      wait "$pid" || KV_STATUS=$?
      echo "process $pid ended with exit code $KV_STATUS"
      return 0
    fi
    sleep 0.1
  done
  echo "process $pid still runs after ${seconds}s"
  return 1
}

close_program() {
  drive <<'END'
timeout 30
wait-window Korvane
close
wait-exit 0
END
  ended "$KV_PID"
}

expect_status() {
  if [ "$KV_STATUS" -ne "$1" ]; then
    echo "expected exit code $1, got $KV_STATUS"
    return 1
  fi
}
