#!/bin/sh
# Runs a test program inside its own D-Bus session with an unlocked, empty
# gnome-keyring, so remembered passwords go through the real secret service.
# Usage: dbus-run-session -- sh keyring-session.sh <program> [arguments...]
runtime=$(mktemp -d) && home=$(mktemp -d) || exit 1
trap 'rm -rf "$runtime" "$home"' EXIT
export XDG_RUNTIME_DIR="$runtime" HOME="$home"
printf 'keyring' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1
"$@"
