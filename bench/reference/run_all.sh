#!/bin/bash
# Measuring aid, not run by `make bench` or CI: Kelvor's window beside two other Qt clients'
# (qBittorrent's GUI and Transmission's Qt window, installed by hand for the measurement only:
# `apt-get install qbittorrent transmission-qt python3-libtorrent python3-xlib python3-pil
# python3-numpy`), each under an Xvfb of its own, over the same paused libraries of
# 100 x 100, 1,000 x 100 and 5,000 x 20 transfers x files. Four rounds per library, the clients
# alternating in an order rotated each round so that the machine's load falls on all alike; the
# three libraries run side by side, started 40 s apart. Then the medians and ranges as Markdown.
#
#     bench/reference/run_all.sh WORK_FOLDER        (Kelvor from build-release, `make bench` builds it)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
work=$(cd "$1" && pwd)
cd "$work"
for size in 100x100 1000x100 5000x20; do
    [ -d "lib-$size" ] || "$here/make_libraries.py" "$work/lib-$size" "${size%x*}" "${size#*x}"
done
orders=("kelvor qbittorrent transmission" "qbittorrent transmission kelvor"
        "transmission kelvor qbittorrent" "kelvor qbittorrent transmission")
stream() { # size, first X display number
    local size=$1 display=$2
    for round in 0 1 2 3; do
        for client in ${orders[$round]}; do
            timeout 600 "$here/compare_clients.py" "$client" "lib-$size" "runs/$size-$client-$round" "$display" \
                >> "results-$size.jsonl" 2>> "errors-$size.log" || echo "$size $client $round failed" >&2
            display=$((display + 1))
        done
    done
}
stream 1000x100 180 & sleep 40
stream 5000x20 200 & sleep 40
stream 100x100 220 &
wait
"$here/summarize.py" results-*.jsonl
