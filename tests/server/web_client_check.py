#!/usr/bin/python3
"""Transmission's own web client (Debian's transmission-common files, copied to a temporary folder)
in headless Chromium against a serving Kelvor console.

A small same-origin server hands out the copied pages under /transmission/web/ and passes
/transmission/rpc on to Kelvor unchanged, as a reverse proxy in front of a home server would.
Arguments: kelvor-port web-folder work-folder transfer-name. Exits 0 after the list showed the
transfer and the page's pause button paused it (as Kelvor reports), else says why and exits 1.
"""
import http.server
import json
import os
import shutil
import sys
import threading
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


browser = None


def eventually(condition, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if condition():
                return
        except Exception:  # the page is still being built
            pass
        time.sleep(0.2)
    logs = browser.get_log("browser") if browser else []
    sys.exit("not reached: %s; the page's log: %s" % (what, logs[-10:]))


def main():
    kelvor_port, web_source, work, name = sys.argv[1:5]
    pages = os.path.join(work, "web")
    shutil.copytree(web_source, pages)
    rpc = "http://127.0.0.1:%s/transmission/rpc" % kelvor_port

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=work, **kwargs)

        def translate_path(self, path):
            prefix = "/transmission/web"
            path = path[len(prefix):] if path.startswith(prefix) else "/nothing-here"
            return os.path.join(pages, path.split("?")[0].lstrip("/") or "index.html")

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            request = urllib.request.Request(rpc, data=body, method="POST")
            for header in ("Content-Type", "X-Transmission-Session-Id", "Authorization"):
                if self.headers.get(header):
                    request.add_header(header, self.headers[header])
            try:
                reply = urllib.request.urlopen(request, timeout=20)
                status, headers, answer = reply.status, reply.headers, reply.read()
            except urllib.error.HTTPError as error:
                status, headers, answer = error.code, error.headers, error.read()
            self.send_response(status)
            for header in ("Content-Type", "X-Transmission-Session-Id"):
                if headers.get(header):
                    self.send_header(header, headers[header])
            self.send_header("Content-Length", str(len(answer)))
            self.end_headers()
            self.wfile.write(answer)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    page = "http://127.0.0.1:%d/transmission/web/" % server.server_address[1]

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + os.path.join(work, "chromium"),
                     # Everything but loopback goes to a proxy that is not there: nothing leaves.
                     "--proxy-server=http://127.0.0.1:9", "--proxy-bypass-list=127.0.0.1"):
        options.add_argument(argument)
    global browser
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        browser.get(page)
        eventually(lambda: any(name in row.text for row in browser.find_elements(By.CSS_SELECTOR, "li.torrent")),
                   "the list shows " + name)
        row = [row for row in browser.find_elements(By.CSS_SELECTOR, "li.torrent") if name in row.text][0]
        row.click()
        browser.find_element(By.ID, "toolbar-pause").click()

        def status():
            request = urllib.request.Request(rpc, method="POST",
                                             data=json.dumps({"method": "torrent-get", "arguments": {"fields": ["name", "status"]}}).encode())
            try:
                urllib.request.urlopen(request, timeout=5)
            except urllib.error.HTTPError as error:
                request.add_header("X-Transmission-Session-Id", error.headers["X-Transmission-Session-Id"])
            torrents = json.load(urllib.request.urlopen(request, timeout=5))["arguments"]["torrents"]
            return [t["status"] for t in torrents if t["name"] == name]
        eventually(lambda: status() == [0], "Kelvor reports the transfer paused")
        eventually(lambda: "paused" in row.get_attribute("class") or "Paused" in row.text, "the page shows it paused")
    finally:
        browser.quit()
        server.shutdown()
    print("web client ok")


if __name__ == "__main__":
    main()
