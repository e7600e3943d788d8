#!/usr/bin/env python3
"""The web build in a real browser: python3 tools/web.d/test.py WEB_BUILD NATIVE_BUILD.

Serves the page on loopback and has headless Chromium play a script through the page's URL
(the headless player's script language): the splash, the lobby, the menu, Memory's first stage
and back, and Polish chosen in the language panel, with screenshots at a phone's and a tablet's shape. Then the page is opened
again with the same browser profile and the record it kept is read back through the native
game's --print-record: the language and the splash seen must have survived. Prints the download's size
and the time to the first frame; exits non-zero on any failure."""
import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parents[2]
SHAPES = {'phone': (1280, 720), 'tablet': (1024, 768)}  # landscape, CSS pixels
FIRST_FRAME_LIMIT_MS = 5000
RUN_LIMIT_S = 240


class Reports:
    def __init__(self):
        self.lock = threading.Condition()
        self.items = {}

    def put(self, name, body):
        with self.lock:
            self.items[name] = body
            self.lock.notify_all()

    def wait(self, name, seconds):
        end = time.monotonic() + seconds
        with self.lock:
            while name not in self.items:
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self.lock.wait(left)
            return self.items[name]


class Handler(http.server.SimpleHTTPRequestHandler):
    reports = None
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream'}

    def do_POST(self):
        length = int(self.headers.get('Content-Length', '0'))
        body = self.rfile.read(min(length, 64 << 20))
        path = urllib.parse.unquote(self.path)
        if path.startswith('/report/') and '..' not in path:
            self.reports.put(path[len('/report/'):], body)
            self.send_response(204)
        else:
            self.send_response(404)
        self.end_headers()

    def log_message(self, *args):
        pass


def chromium(url, profile, size, log_path):
    cmd = ['chromium', '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', f'--user-data-dir={profile}',
           f'--window-size={size[0]},{size[1]}', '--autoplay-policy=no-user-gesture-required',
           '--enable-logging=stderr', '--v=0', '--remote-debugging-port=0', url]
    if os.geteuid() == 0:
        cmd.insert(1, '--no-sandbox')  # Chromium's sandbox refuses to run as root
    log = open(log_path, 'wb')
    return subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def run_page(port, profile, size, script, out, label):
    """Opens the page with a script and waits for its exit report; returns the reports."""
    Handler.reports = reports = Reports()
    query = urllib.parse.urlencode({'script': script, 'seed': '7', 'lang': 'uk'})
    url = f'http://127.0.0.1:{port}/index.html?{query}'
    started = time.monotonic()
    browser = chromium(url, profile, size, out / f'{label}-chromium.log')
    try:
        code = reports.wait('exit', RUN_LIMIT_S)
    finally:
        stop(browser)
    elapsed = time.monotonic() - started
    (out / f'{label}.log').write_bytes(reports.items.get('log', b''))
    for name, body in reports.items.items():
        if name.startswith('shot/'):
            (out / f'{label}-{name[5:]}').write_bytes(body)
    if code is None:
        sys.exit(f'web test: {label}: the page reported no exit within {RUN_LIMIT_S} s '
                 f'(see {out}/{label}-chromium.log and {out}/{label}.log)')
    print(f'web test: {label}: script exit code {code.decode()}, {elapsed:.1f} s in the browser')
    if code != b'0':
        sys.exit(f'web test: {label}: the script failed; see {out}/{label}.log')
    return reports.items


def main():
    web, native = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out = web / 'test-shots'
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir()
    download = sum((web / f).stat().st_size for f in ('index.html', 'railbury.js', 'railbury.wasm', 'railbury.data'))
    print(f'web test: download {download / 1e6:.1f} MB (wasm {(web / "railbury.wasm").stat().st_size / 1e6:.1f} MB, '
          f'assets {(web / "railbury.data").stat().st_size / 1e6:.1f} MB)')

    Handler.directory = str(web)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=str(web)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_port
    script = (ROOT / 'tools/web.d/road.script').read_text()
    try:
        for shape, size in SHAPES.items():
            with tempfile.TemporaryDirectory(prefix='railbury-web-') as profile:
                items = run_page(port, profile, size, script, out, shape)
                first = int(items.get('first-frame', b'-1'))
                print(f'web test: {shape}: first frame after {first} ms')
                if not 0 <= first <= FIRST_FRAME_LIMIT_MS:
                    sys.exit(f'web test: {shape}: the first frame took longer than {FIRST_FRAME_LIMIT_MS} ms')
                # The same profile again: the record must come back from the browser's storage.
                items = run_page(port, profile, size, 'wait 0.5\nquit\n', out, f'{shape}-reload')
                check_record(items, native, shape)
    finally:
        server.shutdown()
    print(f'web test: screenshots in {out}')
    print('web test: passed')


def check_record(items, native, shape):
    saved = {name[5:]: body for name, body in items.items() if name.startswith('data/')}
    if not saved:
        sys.exit(f'web test: {shape}: after the reload the page had no saved files')
    with tempfile.TemporaryDirectory(prefix='railbury-record-') as data:
        for name, body in saved.items():
            path = pathlib.Path(data) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(body)
        printed = subprocess.run([str(native / 'railbury'), '--print-record', '--data-dir', data],
                                 capture_output=True, text=True)
    if printed.returncode != 0:
        sys.exit(f'web test: {shape}: the kept record cannot be read: {printed.stderr.strip()}')
    record = json.loads(printed.stdout)
    print(f'web test: {shape}: after the reload the record holds {json.dumps(record)}')
    # What the road changed: the language chosen in the panel, the splash seen.
    if record.get('Language') != 'pl' or record.get('FirstTime') is not False:
        sys.exit(f'web test: {shape}: the record did not keep what the road saved')


if __name__ == '__main__':
    main()
