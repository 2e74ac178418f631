#!/usr/bin/env python3
"""The route page in a real browser: headless Chromium driven by Selenium.

Usage: route_page_test.py PROGRAM SOURCE_DIR [--screenshot FILE]

Compiles the built-in route and the example route, writes their pages and
checks, in the browser, what an author relies on: the page loads with no
console error and fetches nothing; every station's name is on it; hovering a
signal shows its aspects and, with the sources, its file and line; zooming
narrows the kilometres shown; the search jumps to a station; names that are
markup stay text and run nothing; the kilometre posts fall as the driver's
slowdown order reads them, and the plan runs left to right to the route's end.
The pictures' SVG keeps its labels as text elements, and no two of them
overlap as the browser lays them out. `serve` updates an open page in place on
each save (a mistake's diagnostic, a stopped compile's reason), answers only
to its own address on the loopback interface, and ends with status 0 on
SIGTERM having written nothing. Exits 77 (skipped) when Chromium is absent.
"""

import http.client
import json
import os
import queue
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.parse

from browser import require_browser, start_browser

if len(sys.argv) < 3:
    sys.exit(__doc__)
PROGRAM = os.path.abspath(sys.argv[1])
SOURCE_DIR = os.path.abspath(sys.argv[2])
SCREENSHOT = None
if "--screenshot" in sys.argv:
    SCREENSHOT = os.path.abspath(sys.argv[sys.argv.index("--screenshot") + 1])

require_browser("route page test")

from selenium.common.exceptions import NoAlertPresentException  # noqa: E402  (only once Chromium is known to be there)
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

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


def open_browser(profile):
    """The browser every test here uses: its requests are logged, so that a
    test can tell the page fetched nothing."""
    return start_browser(profile, "1400,1000",
                         ("--disable-quic", "--disable-component-update", "--disable-sync"),
                         ("browser", "performance"))


def data_line(browser, item):
    """The source line of an object of the page's data."""
    return browser.execute_script(
        "return routePage.data.sourceLines[arguments[0]].text", item["src"])


class RoutePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="route-page-")
        make_pages(cls.work)
        cls.browser = open_browser(os.path.join(cls.work, "profile"))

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
        # Where it is three ways: its line's position, its cell, the post there
        # (the example's posts fall from 20+000 at its start).
        line = data_line(self.browser, signal)
        position = int(line.split(",")[1])
        self.assertIn("source position %d m" % position, tip)
        self.assertIn("cell %d: km %.3f" % (signal["cell"], metre / 1000), tip)
        post = 20000 - metre
        self.assertIn("post %d+%03d" % (post // 1000, post % 1000), tip)
        self.assertRegex(tip, r"VALDORA_7301-\.txt:\d+: segnale, ")

    def test_posts_fall_as_the_slowdown_order_reads_them(self):
        self.open("built-in.html")
        # "|O1 |BRENTAVO CENTRALE-VALDIROCCA|  89+35O    |": the post after
        # which each slowdown begins, the letter O for the digit zero.
        with open(os.path.join(self.work, "built-in", BUILT_IN + "_40517_rallentamenti.txt"),
                  encoding="cp1252") as f:
            rows = [line.split("|") for line in f if re.match(r" \|O\d ", line)]
        posts = [int(r[3].strip().replace("O", "0").replace("+", "")) for r in rows]
        starts = [s[0] for s in self.browser.execute_script("return routePage.data.slowdowns")]
        self.assertEqual(len(posts), 5)
        self.assertEqual(len(starts), len(posts))
        self.assertEqual(self.browser.execute_script("return routePage.postAt(0)"), 100000)
        for start, post in zip(starts, posts):
            shown = self.browser.execute_script("return routePage.postAt(arguments[0])", start)
            # The order names the 50 m post mark next to the start.
            self.assertLessEqual(abs(shown - post), 50, (start, post, shown))
        # The post row's hover names the post under the pointer.
        self.browser.execute_script("routePage.setView(9000, 13000)")
        self.assertIn("kilometre post 89+000", self.hover(11000, "posts"))

    def test_plan_runs_left_to_right_to_the_routes_end(self):
        self.open("built-in.html")
        for view in ((0, 100000), (18800, 20200), (95000, 100300)):
            self.browser.execute_script("routePage.setView(arguments[0], arguments[1])", *view)
            screen = self.browser.execute_script("return routePage.planScreen()")
            self.assertGreater(screen[-1]["x"], screen[0]["x"], view)
        # Zoomed out past the end, the line has a point at the end itself,
        # where the solid route gives way to the dashed margin.
        length = self.browser.execute_script("return routePage.data.length")
        self.assertIn(length, [p["m"] for p in screen])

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
        box.send_keys("89+350", Keys.ENTER)  # a kilometre post: at 10650 m
        view = self.view()
        self.assertTrue(view["from"] < 10650 < view["to"], view)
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
        self.assertEqual([" ".join(c.text for c in r.find_elements(By.TAG_NAME, "td")) for r in rows],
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
        # Found as an author types it: no case, no accents.
        self.browser.find_element(By.ID, "search").send_keys("citta alte", Keys.ENTER)
        self.assertEqual(self.browser.find_element(By.ID, "search-result").text, "")
        view = self.view()
        self.assertLessEqual(view["from"], 0)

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


def loopback_only_address():
    """An address of this machine other than the loopback one, if it has one."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("10.255.255.255", 1))
        address = probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()
    return None if address.startswith("127.") else address


def http_status(port, host_header, path="/"):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
    connection.putrequest("GET", path, skip_host=True)
    connection.putheader("Host", host_header)
    connection.endheaders()
    status = connection.getresponse().status
    connection.close()
    return status


class LivePage(unittest.TestCase):
    """serve: the page follows the saved sources in place."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="live-page-")
        cls.dir = os.path.join(cls.work, "example")
        shutil.copytree(os.path.join(SOURCE_DIR, "examples"), cls.dir)
        cls.files_before = sorted(os.listdir(cls.dir))
        cls.server = subprocess.Popen(
            [PROGRAM, "serve", "VALDORA_linea.txt", "VALDORA_7301-.txt"], cwd=cls.dir,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        cls.url = cls.server.stdout.readline().strip()
        cls.port = int(re.fullmatch(r"http://127\.0\.0\.1:(\d+)/", cls.url).group(1))
        cls.browser = open_browser(os.path.join(cls.work, "profile"))

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        if cls.server.poll() is None:
            cls.server.kill()
        cls.server.wait()
        shutil.rmtree(cls.work, ignore_errors=True)

    def edit(self, name, old, new):
        path = os.path.join(self.dir, name)
        with open(path, "rb") as f:
            text = f.read()
        self.assertIn(old, text)
        with open(path, "wb") as f:
            f.write(text.replace(old, new, 1))

    def wait_for_version(self, after):
        WebDriverWait(self.browser, 5).until(
            lambda b: b.execute_script("return routePage.version()") > after)

    def test_a_saved_edit_shows_in_place(self):
        self.browser.get(self.url)
        self.browser.execute_script("window.stillThisPage = true; routePage.setView(9000, 11000)")
        version = self.browser.execute_script("return routePage.version()")
        self.assertEqual(self.browser.execute_script(
            "return routePage.data.stations[1].name"), "BORGO PIEVE")
        self.edit("VALDORA_7301-.txt", b"BORGO PIEVE", b"BORGO NUOVO")
        self.wait_for_version(version)
        self.assertTrue(self.browser.execute_script("return window.stillThisPage === true"))
        self.assertEqual(self.browser.execute_script("return routePage.view()"),
                         {"from": 9000, "to": 11000})
        self.assertIn("BORGO NUOVO", self.browser.find_element(By.ID, "timetable").text)

        # A mistake: its diagnostic stands on the page, at its kilometre.
        version = self.browser.execute_script("return routePage.version()")
        self.edit("VALDORA_7301-.txt", b"segnale, 10800",
                  b"segnale, 8100, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0\nsegnale, 10800")
        self.wait_for_version(version)
        diagnostics = self.browser.execute_script("return routePage.data.diagnostics")
        self.assertEqual([d.get("metre") for d in diagnostics], [8100])
        listed = self.browser.find_element(By.ID, "diagnostics").text
        self.assertIn("VALDORA_7301-.txt", listed)
        self.assertIn("km 8.100", listed)
        self.assertTrue(self.browser.execute_script("return window.stillThisPage === true"))

        # A compile that stops keeps the route drawn and says why.
        version = self.browser.execute_script("return routePage.version()")
        self.edit("VALDORA_linea.txt", b"lunghezza percorso", b"lunghezza")
        self.wait_for_version(version)
        failure = self.browser.find_element(By.ID, "failure")
        self.assertTrue(failure.is_displayed())
        self.assertIn("stopped", failure.text)
        self.assertIn("BORGO NUOVO", self.browser.find_element(By.ID, "timetable").text)
        self.edit("VALDORA_linea.txt", b"lunghezza", b"lunghezza percorso")
        WebDriverWait(self.browser, 5).until(
            lambda b: not b.find_element(By.ID, "failure").is_displayed())

    def test_only_its_own_address_is_answered(self):
        self.assertEqual(http_status(self.port, "127.0.0.1:%d" % self.port), 200)
        self.assertEqual(http_status(self.port, "localhost:%d" % self.port), 200)
        for foreign in ("attacker.example:%d" % self.port, "127.0.0.1:1", "127.0.0.1"):
            self.assertEqual(http_status(self.port, foreign), 403, foreign)
        self.assertEqual(http_status(self.port, "127.0.0.1:%d" % self.port, "/VALDORA_linea.txt"),
                         404)
        other = loopback_only_address()
        if other:
            with self.assertRaises(OSError):
                socket.create_connection((other, self.port), timeout=2)

    def test_zz_ends_with_status_0_and_wrote_nothing(self):
        self.server.send_signal(signal.SIGTERM)
        self.assertEqual(self.server.wait(timeout=10), 0)
        self.assertEqual(sorted(os.listdir(self.dir)), self.files_before)


class LanguageServer:
    """scenario-compiler lsp on pipes, as an editor drives it."""

    def __init__(self, cwd):
        self.process = subprocess.Popen([PROGRAM, "lsp"], cwd=cwd, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.messages = queue.Queue()
        self.next_id = 0
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        out = self.process.stdout
        while True:
            length = None
            while True:
                line = out.readline()
                if not line:
                    return
                if line in (b"\r\n", b"\n"):
                    break
                name, _, value = line.decode().partition(":")
                if name.lower() == "content-length":
                    length = int(value)
            self.messages.put(json.loads(out.read(length)))

    def send(self, message):
        body = json.dumps(dict(message, jsonrpc="2.0")).encode()
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.process.stdin.flush()

    def request(self, method, params):
        self.next_id += 1
        self.send({"id": self.next_id, "method": method, "params": params})
        return self.next_id

    def notify(self, method, params):
        self.send({"method": method, "params": params})

    def wait_for(self, test, timeout=10):
        """The first message for which test() holds; the others are dropped."""
        while True:
            message = self.messages.get(timeout=timeout)
            if test(message):
                return message

    def close(self):
        self.request("shutdown", None)
        self.notify("exit", None)
        self.process.wait(timeout=10)


def file_uri(path):
    return "file://" + urllib.parse.quote(path)


class EditorPage(unittest.TestCase):
    """The language server's page: opened on the editor's command, fed by its
    unsaved text, and a click back to the source line."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="editor-page-")
        cls.dir = os.path.join(cls.work, "example")
        shutil.copytree(os.path.join(SOURCE_DIR, "examples"), cls.dir)
        cls.browser = open_browser(os.path.join(cls.work, "profile"))
        cls.server = LanguageServer(cls.dir)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.browser.quit()
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_page_follows_the_editor_and_leads_back_to_the_line(self):
        server = self.server
        server.request("initialize", {"processId": None, "rootUri": file_uri(self.dir),
                                      "capabilities": {"window": {"showDocument": {"support": True}}}})
        capabilities = server.wait_for(lambda m: m.get("id") == 1)["result"]["capabilities"]
        self.assertIn("scenario.showRoutePage", capabilities["executeCommandProvider"]["commands"])
        server.notify("initialized", {})
        texts = {}
        for name, language in (("VALDORA_linea.txt", "scenario-line"),
                               ("VALDORA_7301-.txt", "scenario-train")):
            with open(os.path.join(self.dir, name), encoding="cp1252") as f:
                texts[name] = f.read()
            server.notify("textDocument/didOpen", {"textDocument": {
                "uri": file_uri(os.path.join(self.dir, name)), "languageId": language,
                "version": 1, "text": texts[name]}})
        train_uri = file_uri(os.path.join(self.dir, "VALDORA_7301-.txt"))
        command = server.request("workspace/executeCommand", {
            "command": "scenario.showRoutePage", "arguments": [train_uri]})
        show = server.wait_for(lambda m: m.get("method") == "window/showDocument")
        self.assertTrue(show["params"]["external"])
        url = show["params"]["uri"]
        self.assertRegex(url, r"^http://127\.0\.0\.1:\d+/$")
        answer = server.wait_for(lambda m: m.get("id") == command)
        self.assertEqual(answer["result"]["uri"], url)
        self.browser.get(url)
        self.browser.execute_script("window.stillThisPage = true; routePage.setView(9000, 11000)")

        # An unsaved edit shows on the page, in place.
        version = self.browser.execute_script("return routePage.version()")
        server.notify("textDocument/didChange", {
            "textDocument": {"uri": train_uri, "version": 2},
            "contentChanges": [{"text": texts["VALDORA_7301-.txt"].replace("BORGO PIEVE",
                                                                           "BORGO NUOVO")}]})
        WebDriverWait(self.browser, 5).until(
            lambda b: b.execute_script("return routePage.version()") > version)
        self.assertIn("BORGO NUOVO", self.browser.find_element(By.ID, "timetable").text)
        self.assertTrue(self.browser.execute_script("return window.stillThisPage === true"))
        with open(os.path.join(self.dir, "VALDORA_7301-.txt"), encoding="cp1252") as f:
            self.assertIn("BORGO PIEVE", f.read())  # nothing written

        # The cursor resting on a signal's line centres the signal.
        data = self.browser.execute_script("return routePage.data")
        signal = [o for o in data["objects"] if o["kind"] == "signal"][3]
        line = data["sourceLines"][signal["src"]]
        server.notify("scenario/cursor", {"textDocument": {"uri": train_uri},
                                          "position": {"line": line["line"] - 1, "character": 3}})
        metre = signal["cell"] * data["cellLength"]
        WebDriverWait(self.browser, 5).until(lambda b: abs(
            sum(b.execute_script("return routePage.view()").values()) / 2 - metre) <= 50)
        view = self.browser.execute_script("return routePage.view()")
        self.assertEqual(view["to"] - view["from"], 2000)  # the zoom kept

        # A click on the signal asks the editor to show its line, selected.
        canvas = self.browser.find_element(By.ID, "axis-panels")
        point = self.browser.execute_script(
            "return routePage.clientPoint(arguments[0], 'signals')", metre)
        rect = canvas.rect
        ActionChains(self.browser).move_to_element_with_offset(
            canvas, int(point["x"] - (rect["x"] + rect["width"] / 2)),
            int(point["y"] - (rect["y"] + rect["height"] / 2))).click().perform()
        shown = server.wait_for(lambda m: m.get("method") == "window/showDocument")
        self.assertEqual(urllib.parse.unquote(shown["params"]["uri"]),
                         "file://" + os.path.join(self.dir, "VALDORA_7301-.txt"))
        selection = shown["params"]["selection"]
        self.assertEqual(selection["start"], {"line": line["line"] - 1, "character": 0})
        self.assertEqual(selection["end"], {"line": line["line"] - 1, "character": len(line["text"])})


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
