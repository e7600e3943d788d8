#!/usr/bin/env python3
"""The web build in a real browser: python3 tools/web.d/test.py WEB_BUILD NATIVE_BUILD.

Serves the page on loopback and has headless Chromium play the road through the page's URL (the
headless player's script language, with seed 7): the splash, the lobby, the menu, Memory played
through to its ticket and card, and Polish chosen in the language panel, at a phone's and a
tablet's shape. The native headless player plays the same road at the same sizes, and each
browser screenshot is compared with its headless one (compare.html, in Chromium too). Then the
page is opened again with the same browser profile and the record it kept is read back through
the native game's --print-record: the ticket, the card and the language must have survived.
Prints the download's size, the time to the first frame and the screenshots' differences; exits
non-zero on any failure."""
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
# Landscape windows, CSS pixels; the page is 143 pixels shorter than the window in headless
# Chromium, so these give a 1280 x 577 page (a phone's 2.2 : 1) and a 1024 x 768 one (a tablet's 4 : 3).
SHAPES = {'phone': (1280, 720), 'tablet': (1024, 911)}
FIRST_FRAME_LIMIT_MS = 5000
RUN_LIMIT_S = 240
SEED, LANG = '7', 'uk'
# Memory played through (the native test's script), with screenshots before these of its lines.
PLAY = ROOT / 'tests/data/memory_seed7.script'
SHOTS_BEFORE = [('tap-name PlayButton', 'lobby.png'), ('tap-name Memory', 'menu.png'), ('tap-name Card0', 'memory.png')]
# The screenshots' limit: the largest share of differing pixels in any 32 x 32 block (see
# compare.html). The page's and the headless player's rasterizers stayed under 3 % when this was
# set; the controls, the screen moved by four pixels and a 40 x 20 patch erased, went over 25 %.
WORST_BLOCK_LIMIT = 0.10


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


def road():
    """The road: Memory's play with the screenshots put in, then tools/web.d/road.script."""
    lines, shots = [], list(SHOTS_BEFORE)
    for line in PLAY.read_text().splitlines():
        if shots and line.strip() == shots[0][0]:
            lines.append('screenshot ' + shots.pop(0)[1])
        lines.append(line)
    if shots:
        sys.exit(f'web test: {PLAY} has no line "{shots[0][0]}" to take {shots[0][1]} before')
    return '\n'.join(lines) + '\n' + (ROOT / 'tools/web.d/road.script').read_text()


def browse(url, profile, size, log_path, reports, report):
    """Chromium at url until the page posts report; returns it, or None after RUN_LIMIT_S."""
    browser = chromium(url, profile, size, log_path)
    try:
        return reports.wait(report, RUN_LIMIT_S)
    finally:
        stop(browser)


def run_page(port, profile, size, script, out, label):
    """Opens the page with a script and waits for its exit report; returns the reports."""
    Handler.reports = reports = Reports()
    query = urllib.parse.urlencode({'script': script, 'seed': SEED, 'lang': LANG})
    started = time.monotonic()
    code = browse(f'http://127.0.0.1:{port}/index.html?{query}', profile, size,
                  out / f'{label}-chromium.log', reports, 'exit')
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


def png_size(path):
    header = path.read_bytes()[:24]
    return int.from_bytes(header[16:20], 'big'), int.from_bytes(header[20:24], 'big')


def run_native(native, script, size, out, label):
    """The headless player on the same road at the page's size; returns the record it left."""
    shots = out / label
    shots.mkdir()
    with tempfile.TemporaryDirectory(prefix='railbury-native-') as data:
        (shots / 'road.script').write_text(script)
        played = subprocess.run([str(native / 'railbury'), '--headless', '--seed', SEED, '--lang', LANG,
                                 '--script', str(shots / 'road.script'), '--screenshot-dir', str(shots),
                                 '--size', f'{size[0]}x{size[1]}', '--data-dir', data],
                                capture_output=True, text=True)
        (out / f'{label}.log').write_text(played.stdout + played.stderr)
        if played.returncode != 0:
            sys.exit(f'web test: {label}: the headless player failed the road; see {out}/{label}.log')
        return print_record(native, data, label)


def print_record(native, data, label):
    printed = subprocess.run([str(native / 'railbury'), '--print-record', '--data-dir', data],
                             capture_output=True, text=True)
    if printed.returncode != 0:
        sys.exit(f'web test: {label}: the record cannot be read: {printed.stderr.strip()}')
    return json.loads(printed.stdout)


def compare_shots(port, out, pairs):
    """Has compare.html in Chromium compare each (name, browser shot, headless shot)."""
    shutil.copy(ROOT / 'tools/web.d/compare.html', out / 'compare.html')
    Handler.reports = reports = Reports()
    urls = [[name, '/' + str(a.relative_to(out.parent)), '/' + str(b.relative_to(out.parent))] for name, a, b in pairs]
    query = urllib.parse.urlencode({'pairs': json.dumps(urls)})
    with tempfile.TemporaryDirectory(prefix='railbury-web-') as profile:
        body = browse(f'http://127.0.0.1:{port}/{out.name}/compare.html?{query}', profile, (800, 600),
                      out / 'compare-chromium.log', reports, 'compare')
    if body is None:
        sys.exit(f'web test: the comparison reported nothing within {RUN_LIMIT_S} s (see {out}/compare-chromium.log)')
    for name, picture in reports.items.items():
        if name.startswith('diff/'):
            (out / f'diff-{name[5:]}').write_bytes(picture)
    results = json.loads(body)
    if 'error' in results:
        sys.exit(f'web test: the comparison failed: {results["error"]}')
    failed = []
    for name, figures in results.items():
        if 'sizes' in figures:
            print(f'web test: screenshot {name}: the sizes differ, {figures["sizes"]}')
            failed.append(name)
            continue
        print(f'web test: screenshot {name}: {figures["differing"] * 100:.3f} % of pixels differ, at most '
              f'{figures["worstBlock"] * 100:.1f} % of a block (at {figures["worstBlockAt"]}), mean difference '
              f'{figures["meanDifference"]:.2f} of 255')
        control = name.startswith('control:')
        if (figures['worstBlock'] > WORST_BLOCK_LIMIT) != control:
            failed.append(name)
    if failed:
        sys.exit(f'web test: the screenshots differ beyond {WORST_BLOCK_LIMIT * 100:.0f} % of a block (a control: '
                 f'within it): {", ".join(failed)}; the differing pixels are red in {out}/diff-*.png')


def main():
    web, native = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out = web / 'test-shots'
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir()
    download = sum((web / f).stat().st_size for f in ('index.html', 'railbury.js', 'railbury.wasm', 'railbury.data'))
    print(f'web test: download {download / 1e6:.1f} MB (wasm {(web / "railbury.wasm").stat().st_size / 1e6:.1f} MB, '
          f'assets {(web / "railbury.data").stat().st_size / 1e6:.1f} MB)')

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=str(web)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_port
    script = road()
    pairs = []
    try:
        for shape, size in SHAPES.items():
            with tempfile.TemporaryDirectory(prefix='railbury-web-') as profile:
                items = run_page(port, profile, size, script, out, shape)
                first = int(items.get('first-frame', b'-1'))
                print(f'web test: {shape}: first frame after {first} ms')
                if not 0 <= first <= FIRST_FRAME_LIMIT_MS:
                    sys.exit(f'web test: {shape}: the first frame took longer than {FIRST_FRAME_LIMIT_MS} ms')
                page = png_size(out / f'{shape}-lobby.png')
                headless = run_native(native, script, page, out, f'{shape}-native')
                print(f'web test: {shape}: the page is {page[0]} x {page[1]}; the headless player played the road too')
                pairs += [(f'{shape}-{name[:-4]}', out / f'{shape}-{name}', out / f'{shape}-native' / name)
                          for name in sorted(p.name for p in (out / f'{shape}-native').glob('*.png'))]
                # The same profile again: the record must come back from the browser's storage.
                items = run_page(port, profile, size, 'wait 0.5\nquit\n', out, f'{shape}-reload')
                check_record(items, native, shape, headless)
        missing = [str(a) for _, a, _ in pairs if not a.exists()]
        if missing:
            sys.exit(f'web test: the page took no {", ".join(missing)}')
        compare_shots(port, out, pairs)
    finally:
        server.shutdown()
    print(f'web test: screenshots in {out} (the headless ones in {out}/*-native, the differences in diff-*.png)')
    print('web test: passed')


def memory_plays(record):
    return next((s.get('counter') for s in record.get('Scores', []) if s.get('level') == 'Memory'), 0)


def check_record(items, native, shape, headless):
    saved = {name[5:]: body for name, body in items.items() if name.startswith('data/')}
    if not saved:
        sys.exit(f'web test: {shape}: after the reload the page had no saved files')
    with tempfile.TemporaryDirectory(prefix='railbury-record-') as data:
        for name, body in saved.items():
            path = pathlib.Path(data) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(body)
        record = print_record(native, data, shape)
    print(f'web test: {shape}: after the reload the record holds {json.dumps(record)}')
    # What the road won and chose: Memory's ticket (30 to start with), Pimsy's first card, one
    # play of Memory, Polish, the splash seen; and all of it as the headless player's run left it.
    kept = (record.get('Money'), record.get('Items'), memory_plays(record), record.get('Language'), record.get('FirstTime'))
    if kept != (31, [4], 1, 'pl', False):
        sys.exit(f'web test: {shape}: the record did not keep what the road won and chose '
                 f'(money, cards, plays of Memory, language, first time: {kept})')
    def timeless(r):
        return {**r, 'Scores': [{k: v for k, v in s.items() if k != 'lastPlayed'} for s in r.get('Scores', [])]}
    if timeless(record) != timeless(headless):
        sys.exit(f'web test: {shape}: the page\'s record differs from the headless run\'s {json.dumps(headless)}')


if __name__ == '__main__':
    main()
