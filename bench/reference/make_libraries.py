#!/usr/bin/python3
"""Measuring aid, not run by `make bench` or CI: writes one library of paused transfers for each of
three clients, over the same torrents (made-up piece hashes, no payload, no trackers), so that
their idle cost can be compared side by side (see compare_clients.py beside this file).

    make_libraries.py OUT TRANSFERS FILES_EACH

OUT/torrents/       idle-<i>.torrent, FILES_EACH files of 48,000 bytes each, 16 KiB pieces
OUT/kelvor/         a Kelvor state directory (transfers.json, torrents/<id>.torrent and .resume)
OUT/qbittorrent/    BT_backup/<hash>.torrent and .fastresume, paused, for a qBittorrent profile
OUT/transmission/   a Transmission configuration folder: the torrents added paused through a
                    transmission-daemon on 127.0.0.1 (it writes its own resume files), then stopped
"""
import json
import os
import signal
import struct
import subprocess
import sys
import time

import libtorrent as lt


def make_torrent(name, files_each):
    storage = lt.file_storage()
    for j in range(files_each):
        storage.add_file(f"{name}/file{j}.bin", 48_000)
    creator = lt.create_torrent(storage, 16 * 1024, flags=lt.create_torrent.v1_only)
    for piece in range(creator.num_pieces()):
        # distinct hashes that never match real data (all-zero would mean "not set")
        creator.set_hash(piece, struct.pack("<i", piece) + b"\xa5" * 16)
    return lt.bencode(creator.generate())


def main():
    # Absolute: each client keeps the folder as given, and a relative one is no folder to them.
    out, transfers, files_each = os.path.abspath(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    payload = os.path.join(out, "payload")
    for folder in ("torrents", "payload", "kelvor/torrents", "qbittorrent/BT_backup"):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
    records = []
    for i in range(transfers):
        name = f"idle-{i}"
        data = make_torrent(name, files_each)
        info = lt.torrent_info(lt.bdecode(data))
        hash_hex = str(info.info_hashes().v1)
        with open(os.path.join(out, "torrents", name + ".torrent"), "wb") as f:
            f.write(data)
        # Kelvor: as its engine leaves a paused transfer.
        with open(os.path.join(out, "kelvor/torrents", hash_hex + ".torrent"), "wb") as f:
            f.write(data)
        params = lt.add_torrent_params()
        params.ti = info
        params.save_path = payload
        params.flags = lt.torrent_flags.paused
        with open(os.path.join(out, "kelvor/torrents", hash_hex + ".resume"), "wb") as f:
            f.write(lt.write_resume_data_buf(params))
        records.append({"addedAt": 1_700_000_000.0 + i, "id": hash_hex, "name": name,
                        "paused": True, "savePath": payload})
        # qBittorrent: libtorrent resume data plus its own keys; paused and not auto-managed
        # is how it keeps a stopped transfer.
        params = lt.add_torrent_params()
        params.info_hashes = info.info_hashes()
        params.save_path = payload
        params.flags = lt.torrent_flags.paused
        resume = lt.write_resume_data(params)
        resume[b"qBt-savePath"] = payload.encode()
        resume[b"qBt-name"] = b""
        resume[b"qBt-category"] = b""
        resume[b"qBt-tags"] = []
        resume[b"qBt-ratioLimit"] = -2000
        resume[b"qBt-seedingTimeLimit"] = -2
        resume[b"qBt-contentLayout"] = b"Original"
        resume[b"qBt-firstLastPiecePriority"] = 0
        resume[b"qBt-hasRootFolder"] = 1
        resume[b"qBt-seedStatus"] = 0
        with open(os.path.join(out, "qbittorrent/BT_backup", hash_hex + ".fastresume"), "wb") as f:
            f.write(lt.bencode(resume))
        with open(os.path.join(out, "qbittorrent/BT_backup", hash_hex + ".torrent"), "wb") as f:
            f.write(data)
    with open(os.path.join(out, "kelvor/transfers.json"), "w") as f:
        json.dump({"version": 1, "torrents": records}, f, indent=2, sort_keys=True)
    make_transmission_library(out)


def make_transmission_library(out):
    config = os.path.join(out, "transmission")
    os.makedirs(config, exist_ok=True)
    rpc = 20000 + os.getpid() % 20000
    settings = {
        "bind-address-ipv4": "127.0.0.1", "bind-address-ipv6": "::1", "dht-enabled": False,
        "lpd-enabled": False, "pex-enabled": False, "utp-enabled": False,
        "port-forwarding-enabled": False, "blocklist-enabled": False, "peer-port": rpc + 1,
        "peer-port-random-on-start": False, "rpc-enabled": True, "rpc-bind-address": "127.0.0.1",
        "rpc-port": rpc, "rpc-authentication-required": False, "rpc-whitelist-enabled": True,
        "rpc-whitelist": "127.0.0.1", "rpc-host-whitelist-enabled": False,
        "start-added-torrents": False, "download-dir": os.path.join(out, "payload"),
        "watch-dir-enabled": False,
    }
    with open(os.path.join(config, "settings.json"), "w") as f:
        json.dump(settings, f, indent=2)
    daemon = subprocess.Popen(["transmission-daemon", "-f", "-g", config],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    remote = ["transmission-remote", f"127.0.0.1:{rpc}"]
    try:
        time.sleep(2)
        torrents = sorted(os.listdir(os.path.join(out, "torrents")))
        for start in range(0, len(torrents), 200):
            adds = []
            for name in torrents[start:start + 200]:
                adds += ["-a", os.path.join(out, "torrents", name)]
            subprocess.run(remote + adds, check=True, stdout=subprocess.DEVNULL)
        # Added paused, each is still checked once against its (absent) files: wait for all.
        deadline = time.monotonic() + 1200
        while time.monotonic() < deadline:
            listing = subprocess.run(remote + ["-l"], check=True, capture_output=True, text=True).stdout
            if listing.count("Stopped") == len(torrents) and "Verif" not in listing:
                break
            time.sleep(2)
        else:
            raise SystemExit("transmission-daemon did not settle")
    finally:
        daemon.send_signal(signal.SIGTERM)
        daemon.wait(120)


if __name__ == "__main__":
    main()
