#!/usr/bin/env python3
"""Times `tagwright scan` and `tagwright link` against the tools a user would pick instead.

usage: run.py BIN_DIR [--pages N] [--runs N] [--keep DIR]

Generates a web (gen_web.py), then in one run:
  scan: tagwright scan | grep -rlF menu.js | BeautifulSoup over lxml (bs4_scan.py)
  link: tagwright link on 1,000 pages | sed -i inserting the same line
and prints each time (median of the runs), the ratios, pages reported against the true count,
and peak memory (maximum resident set size of the process).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
HOST = "http://bench.example"
SCRIPT = "js/menu.js"
SYSTEM_PYTHON = "/usr/bin/python3"


def require(condition, message):
    if not condition:
        sys.exit(f"run.py: {message}")


def check_tools(bin_dir):
    require(os.access(os.path.join(bin_dir, "tagwright"), os.X_OK),
            f"no tagwright in {bin_dir}: build first (scripts/setup.sh)")
    for tool in ("grep", "sed"):
        require(shutil.which(tool), f"{tool} is missing")
    probe = subprocess.run([SYSTEM_PYTHON, "-c", "import bs4, lxml"], capture_output=True)
    require(probe.returncode == 0,
            "BeautifulSoup or lxml is missing for /usr/bin/python3: apt-get install python3-bs4 python3-lxml")


def measure(argv, stdin_bytes=None, stdout_path=None, cwd=None):
    """Runs argv once; gives (seconds, peak KiB, exit status)."""
    out = open(stdout_path, "wb") if stdout_path else subprocess.DEVNULL
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdin=subprocess.PIPE if stdin_bytes is not None else subprocess.DEVNULL,
                            stdout=out, stderr=subprocess.DEVNULL, cwd=cwd)
    if stdin_bytes is not None:
        proc.stdin.write(stdin_bytes)
        proc.stdin.close()
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if stdout_path:
        out.close()
    return elapsed, usage.ru_maxrss, proc.returncode


def read_lines(path, strip_prefix=""):
    with open(path, encoding="utf-8") as f:
        return {line.rstrip("\n")[len(strip_prefix):] if line.startswith(strip_prefix) else line.rstrip("\n")
                for line in f if line.strip()}


def warm(folder):
    for root, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                f.read()


def scan_benchmarks(bin_dir, web, truth, runs, work):
    tools = {
        "tagwright scan": ([os.path.join(bin_dir, "tagwright"), "scan", f"{HOST}={web}", SCRIPT], None, ""),
        "grep -rlF menu.js": (["grep", "-rlF", "menu.js", "."], web, "./"),
        "BeautifulSoup+lxml": ([SYSTEM_PYTHON, os.path.join(HERE, "bs4_scan.py"), web, HOST + "/", SCRIPT], None, ""),
    }
    results = {}
    for name, (argv, cwd, prefix) in tools.items():
        times, peaks = [], []
        out_path = os.path.join(work, name.split()[0] + ".out")
        for _ in range(runs):
            seconds, peak, status = measure(argv, stdout_path=out_path, cwd=cwd)
            require(status in (0, 1), f"{name} failed with status {status}")
            times.append(seconds)
            peaks.append(peak)
        found = read_lines(out_path, prefix)
        results[name] = {
            "time": statistics.median(times),
            "peak": max(peaks),
            "reported": len(found),
            "false": len(found - truth),
            "missed": len(truth - found),
        }
    return results


def depth_of(path):
    return path.count("/")


def link_benchmarks(bin_dir, web, truth, pages_to_link, runs, work):
    all_pages = []
    for root, _, names in os.walk(web):
        for name in names:
            if name.rsplit(".", 1)[-1] in ("htm", "html", "asp"):
                all_pages.append(os.path.relpath(os.path.join(root, name), web))
    chosen = sorted(p for p in all_pages if p not in truth)[:pages_to_link]
    require(len(chosen) == pages_to_link, f"only {len(chosen)} pages without the link")

    tw_times, tw_peaks, sed_times, sed_peaks = [], [], [], []
    mismatched = 0
    for _ in range(runs):
        tw_web = os.path.join(work, "link-tagwright")
        sed_web = os.path.join(work, "link-sed")
        for copy in (tw_web, sed_web):
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(web, copy)
        # The copies' own write-back must not land inside either timed run.
        os.sync()
        warm(tw_web)
        warm(sed_web)

        argv = [os.path.join(bin_dir, "tagwright"), "link", f"{HOST}={tw_web}", SCRIPT, "-"]
        seconds, peak, status = measure(argv, stdin_bytes=("\n".join(chosen) + "\n").encode())
        require(status == 0, f"tagwright link failed with status {status}")
        tw_times.append(seconds)
        tw_peaks.append(peak)

        # sed gets the same line for each folder depth: one process per depth, as a user would.
        seconds_total, peak_max = 0.0, 0
        by_depth = {}
        for page in chosen:
            by_depth.setdefault(depth_of(page), []).append(page)
        for depth, pages in sorted(by_depth.items()):
            line = f'<SCRIPT LANGUAGE="JavaScript" src="{"../" * depth}js/menu.js"></SCRIPT>\\r\\n'
            argv = ["sed", "-i", f"s|</head>|{line}</head>|I"] + pages
            seconds, peak, status = measure(argv, cwd=sed_web)
            require(status == 0, f"sed failed with status {status}")
            seconds_total += seconds
            peak_max = max(peak_max, peak)
        sed_times.append(seconds_total)
        sed_peaks.append(peak_max)

        mismatched = 0
        for page in chosen:
            with open(os.path.join(tw_web, page), "rb") as a, open(os.path.join(sed_web, page), "rb") as b:
                if a.read() != b.read():
                    mismatched += 1
    return {
        "pages": len(chosen),
        "tagwright link": {"time": statistics.median(tw_times), "peak": max(tw_peaks)},
        "sed -i": {"time": statistics.median(sed_times), "peak": max(sed_peaks)},
        "mismatched": mismatched,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("--pages", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--link-pages", type=int, default=1000)
    parser.add_argument("--keep", help="generate into this folder and keep it")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    check_tools(bin_dir)

    work = args.keep or tempfile.mkdtemp(prefix="tagwright-bench-")
    os.makedirs(work, exist_ok=True)
    web = os.path.join(work, "web")
    truth_path = os.path.join(work, "truth.txt")
    try:
        if not os.path.isdir(web):
            subprocess.run([sys.executable, os.path.join(HERE, "gen_web.py"), web, truth_path, str(args.pages)], check=True)
        truth = read_lines(truth_path)
        warm(web)
        size = sum(os.path.getsize(os.path.join(r, n)) for r, _, ns in os.walk(web) for n in ns)
        print(f"web: {args.pages} pages, {size / 1e6:.1f} MB, {len(truth)} link {SCRIPT}; median of {args.runs} runs")
        print()

        scans = scan_benchmarks(bin_dir, web, truth, args.runs, work)
        base = scans["tagwright scan"]["time"]
        print(f"{'scan':<22}{'time s':>9}{'ratio':>8}{'reported':>10}{'false':>8}{'missed':>8}{'peak MB':>9}")
        for name, r in scans.items():
            print(f"{name:<22}{r['time']:>9.2f}{r['time'] / base:>8.2f}{r['reported']:>10}{r['false']:>8}"
                  f"{r['missed']:>8}{r['peak'] / 1024:>9.1f}")
        print(f"{'(true count)':<22}{'':>9}{'':>8}{len(truth):>10}")
        print()

        links = link_benchmarks(bin_dir, web, truth, args.link_pages, args.runs, work)
        sed_time = links["sed -i"]["time"]
        print(f"{'link ' + str(links['pages']) + ' pages':<22}{'time s':>9}{'ratio':>8}{'peak MB':>9}")
        for name in ("tagwright link", "sed -i"):
            r = links[name]
            print(f"{name:<22}{r['time']:>9.2f}{r['time'] / sed_time:>8.2f}{r['peak'] / 1024:>9.1f}")
        print(f"pages whose bytes differ between the two: {links['mismatched']}")
        print()

        tw = scans["tagwright scan"]
        bs = scans["BeautifulSoup+lxml"]
        goals = [
            ("scan exact (no false, no missed page)", tw["false"] == 0 and tw["missed"] == 0),
            (f"scan at least 3x faster than BeautifulSoup ({bs['time'] / tw['time']:.1f}x)", bs["time"] >= 3 * tw["time"]),
            (f"link at most 2x sed -i ({links['tagwright link']['time'] / sed_time:.2f}x)",
             links["tagwright link"]["time"] <= 2 * sed_time),
        ]
        for text, met in goals:
            print(f"{'met' if met else 'NOT MET':>8}  {text}")
        return 0 if all(met for _, met in goals) else 1
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
