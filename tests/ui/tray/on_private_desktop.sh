#!/bin/sh
# Runs a command on an X server and a D-Bus session bus of its own, so that a tray test sees only
# the status notifier watcher it starts itself and nothing of the user's desktop.
exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$@"
