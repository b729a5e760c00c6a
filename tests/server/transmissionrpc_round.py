#!/usr/bin/python3
"""One round of Python's transmissionrpc client against a serving Kelvor console.

Arguments: port user password torrent-file download-folder. Prints what went wrong and exits 1,
or prints "round complete".
"""
import sys
import time

import transmissionrpc


def eventually(condition, what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    sys.exit("not reached: " + what)


def main():
    port, user, password, torrent_file, folder = sys.argv[1:6]
    client = transmissionrpc.Client("127.0.0.1", port=int(port), user=user, password=password, timeout=20)
    session = client.get_session()
    assert client.rpc_version == 18, client.rpc_version
    assert session.download_dir, session.download_dir

    added = client.add_torrent(torrent_file, paused=True, download_dir=folder)
    torrents = client.get_torrents()
    assert [t.hashString for t in torrents] == [added.hashString], torrents
    transfer = client.get_torrent(added.id)
    assert transfer.status == "stopped", transfer.status
    assert transfer.downloadDir == folder, transfer.downloadDir
    assert len(transfer.files()) == 2, transfer.files()

    client.start_torrent(added.id)
    eventually(lambda: client.get_torrent(added.id).status != "stopped", "started")
    client.change_torrent(added.id, downloadLimit=200, downloadLimited=True, files_unwanted=[1])
    transfer = client.get_torrent(added.id)
    assert transfer.downloadLimit == 200 and transfer.downloadLimited, transfer.downloadLimit
    assert [f["selected"] for f in transfer.files().values()] == [True, False], transfer.files()
    client.stop_torrent(added.id)
    eventually(lambda: client.get_torrent(added.id).status == "stopped", "stopped")
    client.verify_torrent(added.id)
    client.set_session(speed_limit_down=123, speed_limit_down_enabled=True)
    assert client.get_session().speed_limit_down == 123
    stats = client.session_stats()
    assert stats.torrentCount == 1, stats.torrentCount

    client.remove_torrent(added.id)
    assert client.get_torrents() == [], client.get_torrents()
    print("round complete")


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # a failed assertion or the client's own error, for the test's log
        sys.exit("failed: %r %s %r" % (error, getattr(error, "message", ""), getattr(error, "original", None)))
