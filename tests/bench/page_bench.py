#!/usr/bin/env python3
"""Size and speed of route pages in headless Chromium.

Usage: page_bench.py NAME=PAGE.html[@MAX_MB] [...]

For each page prints its size, the load event's time after the navigation
started (the median of five loads) and the time one zoom step takes to draw
both canvases (median and worst of twenty steps in, then twenty out, after
two uncounted ones; each ended by reading a pixel back so that the drawing
is done). Exits 1 when a page is larger than its MAX_MB, its load event
comes later than LOAD_LIMIT_MS or its median zoom step takes longer than
STEP_LIMIT_MS.
"""

import os
import shutil
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

LOADS = 5
STEPS = 20
LOAD_LIMIT_MS = 1000
STEP_LIMIT_MS = 50

ZOOM_STEPS = """
const times = [];
// Two steps first, not counted, so that the script is compiled.
routePage.zoom(0.8);
routePage.zoom(1.25);
const canvas = document.getElementById('axis-panels');
const plan = document.getElementById('plan-panel');
for (const factor of [0.8, 1.25]) {
  for (let i = 0; i < arguments[0]; i++) {
    const t0 = performance.now();
    routePage.zoom(factor);
    canvas.getContext('2d').getImageData(0, 0, 1, 1);
    plan.getContext('2d').getImageData(0, 0, 1, 1);
    times.push(performance.now() - t0);
  }
}
return times;
"""


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--window-size=1400,1000",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)


def main():
    pages = []
    for arg in sys.argv[1:]:
        name, _, rest = arg.partition("=")
        path, _, limit = rest.partition("@")
        if not name or not path:
            sys.exit(__doc__)
        pages.append((name, path, float(limit) if limit else None))
    if not pages:
        sys.exit(__doc__)
    profile = tempfile.mkdtemp(prefix="page-bench-")
    driver = browser(profile)
    failures = []
    try:
        print("%-12s %10s %12s %16s %14s" % ("page", "size", "load event", "zoom step median",
                                             "zoom step max"))
        for name, path, limit in pages:
            url = "file://" + os.path.abspath(path)
            loads = []
            for _ in range(LOADS):
                driver.get(url)
                loads.append(driver.execute_script(
                    "return performance.getEntriesByType('navigation')[0].loadEventEnd"))
            steps = driver.execute_script(ZOOM_STEPS, STEPS)
            size = os.path.getsize(path) / 1e6
            load, step = statistics.median(loads), statistics.median(steps)
            print("%-12s %7.2f MB %9.0f ms %13.1f ms %11.1f ms" % (name, size, load, step,
                                                                   max(steps)))
            if limit is not None and size > limit:
                failures.append("%s: %.2f MB, more than %g MB" % (name, size, limit))
            if load > LOAD_LIMIT_MS:
                failures.append("%s: load event at %.0f ms" % (name, load))
            if step > STEP_LIMIT_MS:
                failures.append("%s: zoom step %.1f ms" % (name, step))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    for failure in failures:
        print("OVER THE LIMIT: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
