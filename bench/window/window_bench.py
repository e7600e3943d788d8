#!/usr/bin/env python3
"""The real binary in a window under Xvfb, and headless, beside Debian's tuxpaint in the same run.

Prints start to first frame, peak memory to the menu and through a session (and what visiting the
scenes a second time adds), and idle CPU and presents per second on the menu over 10 s, with
tuxpaint's idle CPU and memory as ratios.
Usage: bench/window/window_bench.py [build/railbury] [--renderer auto|opengl|software]
"""
import argparse, os, re, shutil, subprocess, sys, tempfile, time

TO_MENU = "wait 11\ntap-name PlayButton\nwait 3\nexpect-scene Menu\n"
ROUND = ("tap-name Memory\nwait 3\ntap-name Card0\nwait 1\nkey back\nwait 3\n"
         "tap-name Paint\nwait 3\ndrag 400 300 800 400 0.5\nwait 1\nkey back\nwait 3\n")
SESSION_ONCE = TO_MENU + ROUND
SESSION = TO_MENU + ROUND * 2


def start_xvfb():
    for n in range(90, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1600x900x24"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
            return proc, f":{n}"
    sys.exit("no free X display")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmHWM:\s+(\d+)", f.read()).group(1)) / 1024


def run_railbury(binary, env, args, script, work):
    path = os.path.join(work, "run.script")
    with open(path, "w") as f:
        f.write(script + "quit\n")
    data = tempfile.mkdtemp(dir=work)
    cmd = [binary, "--log-times", "--data-dir", data, "--cache-dir", data + "/c", "--pictures-dir",
           data + "/p", "--script", path] + args
    log = open(os.path.join(data, "log.txt"), "w+")
    proc = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT, text=True)
    peak = 0.0
    while proc.poll() is None:
        try:
            peak = max(peak, peak_mib(proc.pid))
        except (OSError, AttributeError):
            pass
        time.sleep(0.05)
    log.seek(0)
    out = log.read()
    first = re.search(r"First frame drawn (\d+) ms", out)
    presents = re.search(r"Frames presented: (\d+)", out)
    return {"ok": proc.returncode == 0, "first": int(first.group(1)) / 1000 if first else None,
            "presents": int(presents.group(1)) if presents else None, "peak": peak, "log": out}


def idle_on_menu(binary, env, args, work):
    """CPU and presents of 10 more seconds on the menu: the same run with and without them."""
    def measured(extra):
        before = resource_children()
        r = run_railbury(binary, env, args, TO_MENU + extra, work)
        r["cpu"] = resource_children() - before
        return r
    short, long = measured(""), measured("wait 10\n")
    presents = (long["presents"] - short["presents"]) / 10 if short["presents"] is not None else None
    return short, long, (long["cpu"] - short["cpu"]) / 10, presents


def resource_children():
    import resource
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime


def tuxpaint(env, work):
    home = tempfile.mkdtemp(dir=work)
    e = dict(env, HOME=home)
    proc = subprocess.Popen(["tuxpaint", "--nosound", "--windowed", "--nofancycursors", "--savedir", home],
                            env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(5)
    c0 = cpu_seconds(proc.pid)
    time.sleep(10)
    cpu = (cpu_seconds(proc.pid) - c0) / 10
    peak = peak_mib(proc.pid)
    proc.kill()  # tuxpaint asks before quitting on a signal it catches
    proc.wait()
    return cpu, peak


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?", default="build/railbury")
    ap.add_argument("--renderer", default="auto")
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="railbury-window-bench-")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    try:
        args = ["--renderer", a.renderer]
        short, long, idle_cpu, idle_presents = idle_on_menu(a.binary, env, args, work)
        once = run_railbury(a.binary, env, args, SESSION_ONCE, work)
        session = run_railbury(a.binary, env, args, SESSION, work)
        headless = run_railbury(a.binary, env, ["--headless", "--draw-every-frame"], "wait 0.1\n", work)
        tux_cpu, tux_peak = tuxpaint(env, work) if shutil.which("tuxpaint") else (None, None)
    finally:
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)
    for name, r in (("menu", short), ("menu+10s", long), ("session once", once), ("session", session),
                    ("headless", headless)):
        if not r["ok"]:
            print(f"warning: the {name} run failed:\n" + r["log"][-2000:], file=sys.stderr)
    renderer = re.search(r"Renderer: (.*)", short["log"])
    print(f"renderer: {renderer.group(1) if renderer else '?'}")
    seconds = lambda v: "—" if v is None else f"{v:.3f} s"  # an older binary does not log it
    print(f"start to first frame, window:   {seconds(short['first'])}")
    print(f"start to first frame, headless: {seconds(headless['first'])}")
    print(f"peak memory to the menu:        {short['peak']:.1f} MiB")
    print(f"peak memory through a session:  {session['peak']:.1f} MiB (menu, Memory, Paint, twice); "
          f"{once['peak']:.1f} MiB after the first round, so a second visit adds "
          f"{session['peak'] - once['peak']:.1f} MiB")
    print(f"idle on the menu over 10 s:     {100 * idle_cpu:.1f} % of a core, "
          f"{'—' if idle_presents is None else f'{idle_presents:.1f}'} presents/s")
    if tux_cpu is not None:
        print(f"tuxpaint idle:                  {100 * tux_cpu:.1f} % of a core, peak {tux_peak:.1f} MiB")
        print(f"ratios railbury/tuxpaint:       idle CPU {idle_cpu / max(tux_cpu, 1e-3):.1f}x, "
              f"peak memory to the menu {short['peak'] / tux_peak:.2f}x")


if __name__ == "__main__":
    main()
