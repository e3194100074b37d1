# Sourced first by the scripts that read the program through accessibility:
# runs the script again inside a D-Bus session of its own, with a HOME and an
# XDG_RUNTIME_DIR of its own (temporary, mode 0700, removed at the end). The
# session starts the accessibility bus, which leaves its address under those
# folders (~/.cache/at-spi, $XDG_RUNTIME_DIR/at-spi): two runs at once on one
# machine then never find, or lose, each other's bus.
# Usage: source private-bus.sh; in_private_bus "$0" "$@"

in_private_bus() {
  [ -z "${QUORBIT_TEST_PRIVATE_BUS:-}" ] || return 0
  local status=0
  bus_home=$(mktemp -d)
  bus_runtime=$(mktemp -d)
  trap 'rm -rf "$bus_home" "$bus_runtime"' EXIT
  chmod 700 "$bus_home" "$bus_runtime"
  env QUORBIT_TEST_PRIVATE_BUS=1 HOME="$bus_home" XDG_RUNTIME_DIR="$bus_runtime" \
    dbus-run-session -- bash "$@" || status=$?
  exit "$status"
}
