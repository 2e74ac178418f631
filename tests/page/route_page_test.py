#!/usr/bin/env python3
"""The route page in a real browser: headless Chromium driven by Selenium.

Usage: route_page_test.py PROGRAM SOURCE_DIR [--screenshot FILE]

Compiles the built-in route and the example route, writes their pages and
checks, in the browser, what an author relies on: the page loads with no
console error and fetches nothing; every station's name is on it; hovering a
signal shows its aspects and, with the sources, its file and line; zooming
narrows the kilometres shown; the search jumps to a station; names that are
markup stay text and run nothing. The pictures' SVG keeps its labels as text
elements, and no two of them overlap as the browser lays them out. Exits 77 (skipped) when Chromium is absent.
"""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
DRIVER = shutil.which("chromedriver")
if len(sys.argv) < 3:
    sys.exit(__doc__)
PROGRAM = os.path.abspath(sys.argv[1])
SOURCE_DIR = os.path.abspath(sys.argv[2])
SCREENSHOT = None
if "--screenshot" in sys.argv:
    SCREENSHOT = os.path.abspath(sys.argv[sys.argv.index("--screenshot") + 1])

if not CHROMIUM or not DRIVER:
    print("route page test skipped: chromium or chromedriver is not installed")
    sys.exit(77)
# The driver and the browser talk over "localhost"; a bare system without
# /etc/hosts (a fresh chroot) resolves no such name, and no browser starts.
try:
    socket.getaddrinfo("localhost", None)
except OSError:
    print("route page test skipped: the name \"localhost\" does not resolve here (no /etc/hosts)")
    sys.exit(77)

from selenium import webdriver  # noqa: E402  (only once Chromium is known to be there)
from selenium.common.exceptions import NoAlertPresentException  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

BUILT_IN = "BRENTAVO RUDUZO - SELMO"
HOSTILE = ["<img src=x onerror=alert(1)>", "</script><script>alert(2)</script>"]


def run(*args, cwd):
    subprocess.run([PROGRAM, *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def page_data(html_file):
    with open(html_file, encoding="utf-8") as f:
        text = f.read()
    found = re.search(r'<script type="application/json" id="route-data">(.*?)</script>', text, re.S)
    return json.loads(found.group(1))


def make_pages(work):
    """The built-in route's page, the example route's page with its sources,
    and a page of the example whose names are markup and Windows-1252."""
    built_in = os.path.join(work, "built-in")
    os.mkdir(built_in)
    run("export", built_in, cwd=work)
    run("compile", BUILT_IN + "_linea.txt", BUILT_IN + "_40517-.txt", cwd=built_in)
    # Named as an author in that folder would name them: the page shows them so.
    run("render", BUILT_IN + "_40517.dat", BUILT_IN + "_40517.sim", BUILT_IN + "_linea.dat",
        "--out", os.path.join(work, "built-in.html"), cwd=built_in)
    stem = os.path.join(built_in, BUILT_IN)

    example = os.path.join(work, "example")
    shutil.copytree(os.path.join(SOURCE_DIR, "examples"), example)
    run("compile", "VALDORA_linea.txt", "VALDORA_7301-.txt", cwd=example)
    files = [os.path.join(example, n) for n in
             ("VALDORA_7301.dat", "VALDORA_7301.sim", "VALDORA_linea.dat")]
    run("render", *files, "--sources", os.path.join(example, "VALDORA_linea.txt"),
        os.path.join(example, "VALDORA_7301-.txt"), "--out", os.path.join(work, "example.html"),
        cwd=work)

    # The cell file alone: no plan, no station names, no sources.
    cells_only = os.path.join(work, "cells-only")
    os.mkdir(cells_only)
    shutil.copy(files[0], cells_only)
    run("render", "VALDORA_7301.dat", "--out", os.path.join(work, "cells-only.html"),
        cwd=cells_only)

    for picture in ("built-in.svg", "example.svg"):
        route = (stem + "_40517.dat", stem + "_40517.sim", stem + "_linea.dat") \
            if picture.startswith("built-in") else files
        run("render", *route, "--out", os.path.join(work, picture), cwd=work)

    hostile = os.path.join(work, "hostile")
    os.mkdir(hostile)
    for name in ("VALDORA_linea.txt", "VALDORA_7301-.txt"):
        with open(os.path.join(SOURCE_DIR, "examples", name), "rb") as f:
            text = f.read()
        text = text.replace(b"BORGO PIEVE", HOSTILE[0].encode())
        text = text.replace(b", MONTALTO", b", " + HOSTILE[1].encode())
        text = re.sub(rb", VALDORA(\r?\n)", b", CITT\xc0 ALT\xc8\\1", text)
        with open(os.path.join(hostile, name), "wb") as f:
            f.write(text)
    run("compile", "VALDORA_linea.txt", "VALDORA_7301-.txt", cwd=hostile)
    run("render", "VALDORA_7301.dat", "VALDORA_7301.sim", "VALDORA_linea.dat",
        "--out", os.path.join(work, "hostile.html"), cwd=hostile)


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--window-size=1400,1000", "--user-data-dir=" + profile):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


class RoutePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="route-page-")
        make_pages(cls.work)
        cls.browser = start_browser(os.path.join(cls.work, "profile"))

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.work, ignore_errors=True)

    def open(self, name):
        url = "file://" + os.path.join(self.work, name)
        self.browser.get_log("browser")  # drop what earlier pages said
        self.browser.get_log("performance")
        self.browser.get(url)
        self.browser.execute_script("return document.readyState")
        return url

    def view(self):
        return self.browser.execute_script("return routePage.view()")

    def hover(self, metre, row):
        """Moves the pointer onto a metre of a row of the kilometre panels."""
        canvas = self.browser.find_element(By.ID, "axis-panels")
        point = self.browser.execute_script(
            "return routePage.clientPoint(arguments[0], arguments[1])", metre, row)
        rect = canvas.rect
        dx = point["x"] - (rect["x"] + rect["width"] / 2)
        dy = point["y"] - (rect["y"] + rect["height"] / 2)
        ActionChains(self.browser).move_to_element_with_offset(canvas, int(dx), int(dy)).perform()
        tip = self.browser.find_element(By.ID, "tip")
        self.assertTrue(tip.is_displayed(), "nothing shown at %s m in %s" % (metre, row))
        return tip.text

    def zoom_onto_signal(self):
        data = self.browser.execute_script("return routePage.data")
        signal = next(o for o in data["objects"] if o["kind"] == "signal")
        metre = signal["cell"] * data["cellLength"]
        self.browser.execute_script("routePage.setView(arguments[0], arguments[1])",
                                    metre - 1500, metre + 1500)
        return signal, metre

    def test_loads_without_errors_or_requests_and_shows_every_station(self):
        for name in ("built-in.html", "example.html", "cells-only.html"):
            url = self.open(name)
            errors = [e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"]
            self.assertEqual(errors, [], name)
            for entry in self.browser.get_log("performance"):
                message = json.loads(entry["message"])["message"]
                if message["method"] == "Network.requestWillBeSent":
                    self.assertEqual(message["params"]["request"]["url"], url)
            text = self.browser.find_element(By.TAG_NAME, "body").text
            stations = self.browser.execute_script("return routePage.data.stations")
            self.assertGreaterEqual(len(stations), 2)
            for s in stations:
                self.assertIn(s["name"], text, name)

    def test_hovering_a_signal_shows_its_aspects_and_source_line(self):
        self.open("example.html")
        signal, metre = self.zoom_onto_signal()
        tip = self.hover(metre, "signals")
        aspects = re.search(r"s1=\d+ s2=\d+ s3=\d+", signal["object"]).group(0)
        self.assertIn("signal", tip)
        self.assertIn(aspects, tip)
        self.assertIn("km %.3f, cell %d" % (metre / 1000, signal["cell"]), tip)
        self.assertRegex(tip, r"VALDORA_7301-\.txt:\d+: segnale, ")

    def test_wheel_keys_and_buttons_narrow_and_widen_the_range(self):
        self.open("built-in.html")
        whole = self.view()
        canvas = self.browser.find_element(By.ID, "axis-panels")
        self.browser.execute_script(
            "arguments[0].dispatchEvent(new WheelEvent('wheel', {deltaY: -100, clientX: 700,"
            " clientY: 300, bubbles: true, cancelable: true}))", canvas)
        wheeled = self.view()
        self.assertLess(wheeled["to"] - wheeled["from"], whole["to"] - whole["from"])
        canvas.send_keys("+")
        keyed = self.view()
        self.assertLess(keyed["to"] - keyed["from"], wheeled["to"] - wheeled["from"])
        self.browser.find_element(By.ID, "zoom-in").click()
        clicked = self.view()
        self.assertLess(clicked["to"] - clicked["from"], keyed["to"] - keyed["from"])
        shown = self.browser.find_element(By.ID, "range").text
        self.assertEqual(shown, "km %.3f \u2013 %.3f" % (clicked["from"] / 1000, clicked["to"] / 1000))
        canvas.send_keys(Keys.ARROW_RIGHT)
        self.assertGreater(self.view()["from"], clicked["from"])
        self.browser.find_element(By.ID, "zoom-all").click()
        self.assertEqual(self.view(), whole)

    def test_search_jumps_to_a_station_and_to_a_kilometre(self):
        self.open("built-in.html")
        stations = self.browser.execute_script("return routePage.data.stations")
        target = stations[len(stations) // 2]
        box = self.browser.find_element(By.ID, "search")
        box.send_keys(target["name"].lower(), Keys.ENTER)
        view = self.view()
        self.assertLessEqual(view["from"], target["zoneStart"])
        self.assertGreaterEqual(view["to"], target["zoneEnd"])
        self.assertLess(view["to"] - view["from"], 10000)
        box.clear()
        box.send_keys("42,5", Keys.ENTER)
        view = self.view()
        self.assertLess(view["from"], 42500)
        self.assertGreater(view["to"], 42500)
        self.assertLess(view["to"] - view["from"], 10000)

    def test_timetable_lists_each_station_and_jumps_to_it(self):
        self.open("example.html")
        rows = self.browser.find_elements(By.CSS_SELECTOR, "#timetable tbody tr")
        self.assertEqual([r.text.split("\n")[0] for r in rows],
                         ["VALDORA 07:45:00 0.000", "BORGO PIEVE 07:56:00 10.000",
                          "MONTALTO 08:09:00 19.800"])
        rows[1].find_element(By.TAG_NAME, "button").click()
        view = self.view()
        self.assertTrue(view["from"] < 10000 < view["to"])
        self.assertLess(view["to"] - view["from"], 5000)

    def test_markup_in_names_stays_text_and_runs_nothing(self):
        self.open("hostile.html")
        try:
            self.browser.switch_to.alert
            self.fail("a name ran script")
        except NoAlertPresentException:
            pass
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "body img, body script[src]"), [])
        scripts = self.browser.find_elements(By.TAG_NAME, "script")
        self.assertEqual(len(scripts), 2)
        text = self.browser.find_element(By.TAG_NAME, "body").text
        for name in HOSTILE + ["CITT\u00c0 ALT\u00c8"]:
            self.assertIn(name, text)
        errors = [e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        hover = self.browser.execute_script("return routePage.data.stations[1].name")
        self.assertEqual(hover, HOSTILE[0])

    def test_svg_keeps_its_labels_as_text_and_no_two_overlap(self):
        for name in ("built-in.svg", "example.svg"):
            self.open(name)
            boxes = self.browser.execute_script(
                "return [...document.querySelectorAll('text')].map((t) => {"
                " const b = t.getBBox(); return [t.textContent, b.x, b.y, b.width, b.height]; })")
            self.assertGreater(len(boxes), 60, name)
            texts = [b[0] for b in boxes]
            for station in ("BRENTAVO RUDUZO", "SELMO") if name.startswith("built") else (
                    "VALDORA", "BORGO PIEVE", "MONTALTO"):
                self.assertIn(station, texts, name)
            overlaps = []
            for i, a in enumerate(boxes):
                for b in boxes[i + 1:]:
                    # A shared edge or a hair of anti-aliasing is no overlap.
                    if (a[1] + a[3] - 0.5 > b[1] and b[1] + b[3] - 0.5 > a[1] and
                            a[2] + a[4] - 0.5 > b[2] and b[2] + b[4] - 0.5 > a[2]):
                        overlaps.append((a[0], b[0]))
            self.assertEqual(overlaps, [], name)

    def test_zz_screenshot_of_the_built_in_route(self):
        if not SCREENSHOT:
            self.skipTest("no --screenshot asked for")
        self.open("built-in.html")
        self.browser.set_window_size(1400, 1150)
        self.browser.execute_script("routePage.draw()")
        self.browser.save_screenshot(SCREENSHOT)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
