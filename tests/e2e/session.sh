# Sourced by the scripts that drive the real program (the X and Wayland tests,
# the window benchmark): a scratch folder, every process started here ended
# on exit, bounded waits, and a private X server with openbox.
# The sourcing script has set -euo pipefail.

work=$(mktemp -d)
pids=() # processes to end on exit

session_cleanup() {
  # A stopped process is woken first, or it could not die.
  for pid in "${pids[@]}"; do
    kill -CONT "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap session_cleanup EXIT

# Reports a failure with the end of every log in the scratch folder; status 1.
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log "$work"/*.err; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; } >&2
  done
  exit 1
}

# Waits up to $2 tenths of a second for command $1 to succeed, by the clock:
# a slow command does not stretch the wait.
wait_for() {
  local now=${EPOCHREALTIME//[.,]/}
  local deadline=$((now + $2 * 100000))
  until eval "$1" >/dev/null 2>&1; do
    now=${EPOCHREALTIME//[.,]/}
    [ "$now" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# A private X server of the given size (default 1024x768); sets DISPLAY.
# Xvfb picks a free display number itself (-displayfd), so runs started at
# the same moment never share one; -noreset keeps it up between clients (a
# reset as the last client leaves refuses new connections for a moment).
start_x() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for '[ -s "$work/display" ]' 100 || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  wait_for xdpyinfo 100 || fail "Xvfb does not answer on $DISPLAY"
}

# openbox as the window manager of that server, once it has taken over.
start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' 100 ||
    fail "openbox did not start"
}

# Throw-away settings and runtime folders for the program.
private_folders() {
  export XDG_CONFIG_HOME=$work/config
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts the program on the X server ($1, its output in quorbit.log) and waits
# for its main window: sets pid and main (the window's X id).
start_quorbit() {
  "$1" >"$work/quorbit.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  wait_for '[ -n "$(xdotool search --onlyvisible --name "^Quorbit$")" ]' 150 ||
    fail "the main window did not appear"
  main=$(xdotool search --onlyvisible --name '^Quorbit$' | head -n 1)
}
