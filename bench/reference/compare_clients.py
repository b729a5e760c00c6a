#!/usr/bin/python3
"""Measuring aid, not run by `make bench` or CI: one run of one client's window under Xvfb over a
library of paused transfers written by make_libraries.py, measured from outside the process the
same way for every client:

- first rows: wall time from launch to the first screen on which the transfer list shows rows
  (four or more separate lines of dark text on a light list area, sampled from the X server);
- idle CPU: utime + stime of the whole process (all threads, /proc/<pid>/stat) over IDLE seconds,
  after the list appeared and SETTLE seconds passed, as % of one core; Xvfb's own CPU beside it;
- resident memory (VmRSS) at the end of that idle window, and again after the searches;
- searches: the search field is given the focus, each query is typed one key at a time and then
  cleared (select all, BackSpace). For every key: the time from sending it (XTEST) to the first
  change on the screen (how long the main thread did not answer) and to the last change before
  the screen is still for a second (the list updated). A cursor's blink (a change at most 3
  pixels wide) is not counted as a change;
- quit: SIGTERM to the end of the process.

    compare_clients.py CLIENT LIBRARY_DIR RUN_DIR DISPLAY_NUMBER [--settle S] [--idle S]

CLIENT is kelvor, qbittorrent or transmission; --start-only measures the first rows alone. Each
run starts from a fresh copy of the client's library in RUN_DIR, a fresh HOME and an X server of
its own; every client is kept on 127.0.0.1 with no DHT, local discovery, peer exchange, UPnP or
NAT-PMP (the torrents have no trackers). Prints one JSON object. KELVOR points at the kelvor
program (default: build-release's).

The screen is sampled every 10-20 ms (a grab of the whole screen takes about 11 ms), so a repaint
is seen 20-40 ms after it happens at best: below about 50 ms the waits are the method's floor. A
key whose echo is at most 3 pixels wide (an "l") is counted as no change (-1) and left out.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time

import numpy
from PIL import Image
from Xlib import X, XK, display
from Xlib.ext import xtest

HERE = os.path.dirname(os.path.abspath(__file__))
KELVOR = os.environ.get("KELVOR", os.path.join(HERE, "../../build-release/app/kelvor"))
TICKS = os.sysconf("SC_CLK_TCK")

# Where each client's window puts its list's names and its search field on a 1280x800 screen with
# no window manager (the windows keep their default geometry there).
LAYOUT = {
    # Ctrl+F opens and focuses Kelvor's search. The list boxes hold only the names' column, away
    # from the icon and message Kelvor shows while it starts.
    "kelvor": {"list": (62, 115, 90, 300), "search": None},
    "qbittorrent": {"list": (335, 210, 60, 380), "search": (990, 161)},
    "transmission": {"list": (40, 100, 60, 600), "search": (1070, 78)},
}
QUERIES = ["idle-5", "idle-999"]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime (fields 14 and 15)


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return -1


def write_transmission_settings(folder, payload, port):
    settings = {
        "bind-address-ipv4": "127.0.0.1", "bind-address-ipv6": "::1",
        "dht-enabled": False, "lpd-enabled": False, "pex-enabled": False, "utp-enabled": False,
        "port-forwarding-enabled": False, "blocklist-enabled": False,
        "peer-port": port, "peer-port-random-on-start": False, "rpc-enabled": False,
        "start-added-torrents": False, "download-dir": payload, "incomplete-dir-enabled": False,
        "watch-dir-enabled": False, "user-has-given-informed-consent": True,
        "show-tray-icon": False, "show-notification-area-icon": False,
        "show-desktop-notification": False, "remote-session-enabled": False,
        "prompt-before-exit": False, "show-options-window": False,
        "main-window-x": 0, "main-window-y": 0, "main-window-width": 1200, "main-window-height": 760,
    }
    path = os.path.join(folder, "settings.json")
    if os.path.exists(path):
        with open(path) as f:
            settings = {**json.load(f), **settings}
    with open(path, "w") as f:
        json.dump(settings, f, indent=2)


def write_qbittorrent_config(profile, payload, port):
    os.makedirs(os.path.join(profile, "qBittorrent/config"), exist_ok=True)
    with open(os.path.join(profile, "qBittorrent/config/qBittorrent.conf"), "w") as f:
        f.write(f"""[LegalNotice]
Accepted=true

[Application]
FileLogger\\Enabled=false

[BitTorrent]
Session\\DHTEnabled=false
Session\\LSDEnabled=false
Session\\PeXEnabled=false
Session\\Interface=lo
Session\\InterfaceName=lo
Session\\InterfaceAddress=127.0.0.1
Session\\Port={port}
Session\\DefaultSavePath={payload}
Session\\QueueingSystemEnabled=false
Session\\AddTrackersEnabled=false

[Network]
PortForwardingEnabled=false

[Preferences]
Connection\\UPnP=false
Downloads\\SavePath={payload}
General\\SystemTrayEnabled=false
General\\CloseToTray=false
General\\ExitConfirm=false
General\\NoSplashScreen=true
Advanced\\trackerEnabled=false
WebUI\\Enabled=false
""")


def unhealthy_transfers(library):
    """The Kelvor records whose folder is not an absolute, existing one: the window would show them
    as needing attention, and a figure over them would measure a library where nothing runs."""
    with open(os.path.join(library, "kelvor", "transfers.json")) as f:
        records = json.load(f)["torrents"]
    return [r["name"] for r in records
            if not os.path.isabs(r.get("savePath", "")) or not os.path.isdir(r.get("savePath", ""))]


def prepare(client, library, run):
    """Copies the client's library into the run's folder; returns (argv, env)."""
    home = os.path.join(run, "home")
    os.makedirs(home, mode=0o700)
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_RUNTIME_DIR": home, "LANG": "C.UTF-8"}
    payload = os.path.join(library, "payload")
    port = 40000 + os.getpid() % 20000
    if client == "kelvor":
        shutil.copytree(os.path.join(library, "kelvor"), os.path.join(run, "state"))
        env.update(KELVOR_ENGINE_OFFLINE="1", KELVOR_STATE_DIRECTORY=os.path.join(run, "state"))
        return [KELVOR], env
    if client == "qbittorrent":
        profile = os.path.join(run, "profile")
        shutil.copytree(os.path.join(library, "qbittorrent/BT_backup"),
                        os.path.join(profile, "qBittorrent/data/BT_backup"))
        write_qbittorrent_config(profile, payload, port)
        return ["qbittorrent", f"--profile={profile}"], env
    config = os.path.join(run, "transmission")
    shutil.copytree(os.path.join(library, "transmission"), config)
    write_transmission_settings(config, payload, port)
    return ["transmission-qt", "-g", config], env


class Screen:
    def __init__(self, number):
        self.display = display.Display(f":{number}")
        self.root = self.display.screen().root

    def grab(self, box=None):
        x, y, w, h = box or (0, 0, 1280, 800)
        raw = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
        return numpy.frombuffer(raw, dtype=numpy.uint8).reshape(h, w, 4)[:, :, :3]

    def text_lines(self, box):
        """Separate bands of rows holding dark (text) pixels in the box."""
        image = self.grab(box).astype(numpy.int32)
        luminance = image.sum(axis=2) / 3
        if luminance.mean() < 150:  # no window there yet (black), or one still being drawn
            return 0
        ink = (luminance < 110).sum(axis=1) >= 3
        bands, previous = 0, False
        for row in ink:
            if row and not previous:
                bands += 1
            previous = row
        return bands

    def key(self, name, modifier=None):
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        mod = self.display.keysym_to_keycode(XK.string_to_keysym(modifier)) if modifier else None
        if mod:
            xtest.fake_input(self.display, X.KeyPress, mod)
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        if mod:
            xtest.fake_input(self.display, X.KeyRelease, mod)
        self.display.sync()

    def click(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()


def changed(a, b):
    """Whether two frames differ by more than a cursor's blink (a change at most 3 pixels wide)."""
    diff = numpy.any(a != b, axis=2)
    columns = numpy.flatnonzero(diff.any(axis=0))
    return columns.size > 0 and columns[-1] - columns[0] > 3


def timed_key(screen, name, modifier=None, still=1.0, timeout=30.0):
    """Sends a key; returns (ms to the first change, ms to the last change before `still` s
    without change), -1 for no change within the timeout."""
    before = screen.grab()
    sent = time.monotonic()
    screen.key(name, modifier)
    first = last = None
    previous = before
    while True:
        now = time.monotonic()
        frame = screen.grab()
        if changed(frame, previous):
            last = now
            if first is None:
                first = now
            previous = frame
        elif (last or sent) + still < now or now - sent > timeout:
            break
    ms = lambda t: -1 if t is None else round((t - sent) * 1000, 1)
    return ms(first), ms(last)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("client", choices=sorted(LAYOUT))
    parser.add_argument("library")
    parser.add_argument("run")
    parser.add_argument("display", type=int)
    parser.add_argument("--settle", type=float, default=30)
    parser.add_argument("--idle", type=float, default=60)
    parser.add_argument("--start-only", action="store_true", help="measure the first rows, then quit")
    args = parser.parse_args()
    layout = LAYOUT[args.client]
    unhealthy = unhealthy_transfers(os.path.abspath(args.library))
    if unhealthy:
        sys.exit(f"not measured: {len(unhealthy)} transfers have no valid folder, "
                 f"{unhealthy[0]} first; make the library again with make_libraries.py")
    os.makedirs(args.run)
    argv, env = prepare(args.client, os.path.abspath(args.library), os.path.abspath(args.run))
    xvfb = subprocess.Popen(["Xvfb", f":{args.display}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = {"client": args.client, "library": os.path.basename(os.path.abspath(args.library)),
              "load_at_start": os.getloadavg()[0]}
    client = None
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{args.display}"):
                break
            time.sleep(0.1)
        screen = Screen(args.display)
        env["DISPLAY"] = f":{args.display}"
        log = open(os.path.join(args.run, "client.log"), "w")
        launched = time.monotonic()
        client = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT)
        first_rows = None
        while time.monotonic() - launched < 300:
            if screen.text_lines(layout["list"]) >= 4:
                first_rows = time.monotonic()
                Image.fromarray(screen.grab()).save(os.path.join(args.run, "first-rows.png"))
                break
            time.sleep(0.02)
        result["first_rows_ms"] = -1 if first_rows is None else round((first_rows - launched) * 1000)
        if args.start_only:
            return
        time.sleep(args.settle)

        cpu0, xcpu0, t0 = cpu_seconds(client.pid), cpu_seconds(xvfb.pid), time.monotonic()
        time.sleep(args.idle)
        cpu1, xcpu1, t1 = cpu_seconds(client.pid), cpu_seconds(xvfb.pid), time.monotonic()
        result["idle_cpu_percent"] = round(100 * (cpu1 - cpu0) / (t1 - t0), 3)
        result["xvfb_cpu_percent"] = round(100 * (xcpu1 - xcpu0) / (t1 - t0), 3)
        result["rss_mb"] = round(rss_mb(client.pid), 1)
        result["seconds_since_launch_at_rss"] = round(t1 - launched)
        Image.fromarray(screen.grab()).save(os.path.join(args.run, "idle.png"))

        keys = []
        screen.move(*(layout["search"] or (400, 300)))
        time.sleep(0.3)
        if layout["search"]:
            screen.click(*layout["search"])
        else:
            screen.key("f", "Control_L")
        time.sleep(1.0)
        for query in QUERIES:
            for char in query:
                keys.append((char,) + timed_key(screen, "minus" if char == "-" else char))
            Image.fromarray(screen.grab()).save(os.path.join(args.run, f"search-{query}.png"))
            screen.key("a", "Control_L")
            time.sleep(0.5)
            keys.append(("clear " + query,) + timed_key(screen, "BackSpace"))
        Image.fromarray(screen.grab()).save(os.path.join(args.run, "cleared.png"))
        result["keys"] = keys
        result["stall_ms"] = max(k[1] for k in keys)
        result["settled_ms"] = max(k[2] for k in keys)
        result["clear_stall_ms"] = max(k[1] for k in keys if k[0].startswith("clear"))
        time.sleep(3)
        result["rss_after_search_mb"] = round(rss_mb(client.pid), 1)

        term = time.monotonic()
        client.send_signal(signal.SIGTERM)
        try:
            client.wait(120)
            result["quit_s"] = round(time.monotonic() - term, 2)
        except subprocess.TimeoutExpired:
            result["quit_s"] = -1
    finally:
        if client and client.poll() is None:
            client.kill()
            client.wait()
        xvfb.terminate()
        xvfb.wait()
        result["load_at_end"] = os.getloadavg()[0]
        print(json.dumps(result), flush=True)


if __name__ == "__main__":
    sys.exit(main())
