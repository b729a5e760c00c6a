#!/usr/bin/python3
"""Measuring aid, not run by `make bench` or CI: the medians and ranges of compare_clients.py's
JSON lines (one file or more), per library and client, as a Markdown table.

    summarize.py results-*.jsonl
"""
import json
import statistics
import sys

FIGURES = [
    ("idle CPU, % of one core", "idle_cpu_percent", "{:.2f}"),
    ("Xvfb's CPU meanwhile, % of one core", "xvfb_cpu_percent", "{:.2f}"),
    ("resident memory after the idle minute, MB", "rss_mb", "{:.0f}"),
    ("resident memory after the searches, MB", "rss_after_search_mb", "{:.0f}"),
    ("longest wait for a key's first repaint while typing and clearing, ms", "stall_ms", "{:.0f}"),
    ("longest wait for the clearing BackSpace's first repaint, ms", "clear_stall_ms", "{:.0f}"),
    ("longest time from a key to the list settled, ms", "settled_ms", "{:.0f}"),
    ("launch to first rows visible, ms", "first_rows_ms", "{:.0f}"),
    ("SIGTERM to exit, s", "quit_s", "{:.2f}"),
]
CLIENTS = ["kelvor", "qbittorrent", "transmission"]


def cell(values, form):
    if not values:
        return "–"
    if len(values) == 1:
        return form.format(values[0])
    return f"{form.format(statistics.median(values))} ({form.format(min(values))}–{form.format(max(values))})"


def main():
    runs = []
    for path in sys.argv[1:]:
        with open(path) as f:
            runs += [json.loads(line) for line in f if line.strip()]
    for library in sorted({r["library"] for r in runs}, key=lambda l: int(l.split("-")[1].split("x")[0])):
        mine = [r for r in runs if r["library"] == library]
        counts = {c: sum(r["client"] == c for r in mine) for c in CLIENTS}
        loads = [r[k] for r in mine for k in ("load_at_start", "load_at_end")]
        print(f"\n{library} (runs: {counts}; 1-minute load {min(loads):.1f}–{max(loads):.1f})\n")
        print("| measure | " + " | ".join(CLIENTS) + " |")
        print("|---|" + "---|" * len(CLIENTS))
        for title, key, form in FIGURES:
            row = [cell([r[key] for r in mine if r["client"] == c and key in r and r[key] >= 0], form)
                   for c in CLIENTS]
            print(f"| {title} | " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
