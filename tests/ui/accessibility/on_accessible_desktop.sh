#!/bin/sh
# Runs a command on the private desktop of the tray tests (an X server and a session bus of its
# own) with an accessibility bus added, as a screen reader's desktop has one. Listing the tests
# needs no desktop, which keeps parallel builds from starting X servers at once.
case " $* " in
*" --gtest_list_tests "*) exec "$@" ;;
esac
if [ -z "$KELVOR_ON_ACCESSIBLE_DESKTOP" ]; then
    KELVOR_ON_ACCESSIBLE_DESKTOP=1 exec "$(dirname "$0")/../tray/on_private_desktop.sh" "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
"$@"
status=$?
kill "$launcher" 2>/dev/null
wait "$launcher" 2>/dev/null
exit "$status"
