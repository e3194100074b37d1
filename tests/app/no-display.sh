#!/usr/bin/env bash
# The program started without a desktop: with DISPLAY unset, or naming a
# display nobody serves, or with a Wayland display nobody serves, it prints one line saying so and exits with status 1
# (not an abort), writing nothing to its settings store.
# Usage: no-display.sh QUORBIT_BINARY
set -uo pipefail

binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number with neither a socket nor a lock file: nobody answers there.
dead=900
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do
  dead=$((dead + 1))
done

# run NAME DISPLAY-or-"unset" QT_QPA_PLATFORM-or-"unset"
run() {
  local name=$1 display=$2 platform=$3
  local config=$work/$name/config runtime=$work/$name/runtime
  mkdir -p "$config" "$runtime"
  chmod 700 "$runtime"
  local vars=(-u WAYLAND_DISPLAY -u DISPLAY -u QT_QPA_PLATFORM
    XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime")
  [ -z "${WAYLAND_DISPLAY:-}" ] || vars+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  [ "$display" = unset ] || vars+=(DISPLAY="$display")
  [ "$platform" = unset ] || vars+=(QT_QPA_PLATFORM="$platform")
  local status=0
  timeout 20 env "${vars[@]}" "$binary" >"$work/$name.out" 2>"$work/$name.err" || status=$?

  local shown=${display/#unset/(DISPLAY is not set)}
  [ "$display" = unset ] || shown="\"$display\""
  [ "$display" != unset ] || [ -z "${WAYLAND_DISPLAY:-}" ] || shown="\"$WAYLAND_DISPLAY\""
  local expected="quorbit: cannot open the display $shown: is a desktop session running?"
  local problems=()
  [ "$status" -eq 1 ] || problems+=("exit status $status, expected 1")
  [ "$(cat "$work/$name.err")" = "$expected" ] ||
    problems+=("stderr was: $(cat "$work/$name.err")")
  [ ! -s "$work/$name.out" ] || problems+=("stdout was: $(cat "$work/$name.out")")
  [ -z "$(ls -A "$config")" ] || problems+=("the config folder holds: $(ls -AR "$config")")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "PASS: $name"
  else
    echo "FAIL: $name: $(printf '%s; ' "${problems[@]}")"
    failures=$((failures + 1))
  fi
}

run "DISPLAY unset" unset unset
WAYLAND_DISPLAY=quorbit-no-compositor run "dead Wayland display, DISPLAY unset" unset unset
run "dead display" ":$dead" unset
run "dead display, platform xcb" ":$dead" xcb
[ "$failures" -eq 0 ]
