#!/usr/bin/env python3
"""The run panels of the route page in a real browser (headless Chromium
driven by Selenium).

Usage: run_panels_test.py PROGRAM

Writes the built-in route's page and checks the speed-distance panel and the
time-distance graph: both are there and drawn, with no console error; they
sit on the kilometre axis of the panels above (hovering at the x of a metre
there tells that metre) and follow it when it zooms; hovering tells the speed
of the fastest run, the limit and the estimated time, and at a timed station
its scheduled time. Exits 77 (skipped) when Chromium is absent.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from browser import require_browser, start_browser

if len(sys.argv) < 2:
    sys.exit(__doc__)
PROGRAM = os.path.abspath(sys.argv[1])
require_browser("run panels test")

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

BUILT_IN = "BRENTAVO RUDUZO - SELMO"
RUN_BLUE = (0x1A, 0x4D, 0xB3)
LIMIT_GREEN = (0x1A, 0x8C, 0x40)
SCHEDULE_RED = (0xD9, 0x1A, 0x1A)

# Counts the pixels of a canvas near a colour.
COUNT_COLOUR = """
const c = document.getElementById(arguments[0]);
const [r, g, b] = arguments[1];
const px = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
let n = 0;
for (let i = 0; i < px.length; i += 4) {
  if (Math.abs(px[i] - r) < 30 && Math.abs(px[i + 1] - g) < 30 && Math.abs(px[i + 2] - b) < 30 &&
      px[i + 3] > 200) n++;
}
return n;
"""


def make_page(work):
    built_in = os.path.join(work, "built-in")
    os.mkdir(built_in)
    for args in (["export", built_in],
                 ["compile", BUILT_IN + "_linea.txt", BUILT_IN + "_40517-.txt"],
                 ["render", BUILT_IN + "_40517.dat", BUILT_IN + "_40517.sim",
                  BUILT_IN + "_linea.dat", "--out", os.path.join(work, "built-in.html")]):
        subprocess.run([PROGRAM, *args], cwd=built_in, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(work, "built-in.html")


class RunPanels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="run-panels-")
        page = make_page(cls.work)
        cls.browser = start_browser(os.path.join(cls.work, "profile"), "1400,1200",
                                    ("--force-device-scale-factor=1",))
        cls.browser.get("file://" + page)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.work, ignore_errors=True)

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def hover(self, canvas_id, metre):
        """Moves the pointer onto the x of `metre` on the page's axis, over a run panel."""
        canvas = self.browser.find_element(By.ID, canvas_id)
        x = self.js("return routePage.clientPoint(arguments[0], 'axis').x", metre)
        rect = canvas.rect
        dx = x - (rect["x"] + rect["width"] / 2)
        ActionChains(self.browser).move_to_element_with_offset(canvas, int(dx), 0).perform()
        tip = self.browser.find_element(By.ID, "run-tip")
        self.assertTrue(tip.is_displayed(), "nothing shown at %s m" % metre)
        return tip.text

    def test_both_panels_are_drawn_without_errors(self):
        severe = [e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(severe, [])
        for canvas_id, colours in (("run-speed-panel", (RUN_BLUE, LIMIT_GREEN)),
                                   ("run-time-panel", (RUN_BLUE, SCHEDULE_RED))):
            canvas = self.browser.find_element(By.ID, canvas_id)
            self.assertGreater(canvas.rect["height"], 100, canvas_id)
            for colour in colours:
                self.assertGreater(self.js(COUNT_COLOUR, canvas_id, colour), 200,
                                   "%s has no %s line" % (canvas_id, colour))

    def test_hover_tells_where_how_fast_and_when_on_the_shared_axis(self):
        self.js("routePage.setView(0, 100000)")
        # Cruising between the first two stations: below the 70-100 km/h limits there.
        text = self.hover("run-speed-panel", 3000)
        km = float(re.search(r"km (\d+\.\d+)", text).group(1))
        self.assertAlmostEqual(km, 3.0, delta=0.3)  # a pixel is some 70 m here
        speed, limit = map(int, re.search(r"fastest run (\d+) km/h, limit (\d+) km/h",
                                          text).groups())
        self.assertLessEqual(speed, limit)
        self.assertRegex(text, r"estimated 1[45]:\d\d:\d\d")
        # At the second timed station the train stands, at its scheduled time.
        data = self.js("return routeRun.data")
        second = data["stations"][1]
        text = self.hover("run-time-panel", second["m"])
        self.assertIn(second["name"] + ": scheduled 15:10:00", text)

    def test_the_panels_follow_the_zoom(self):
        self.js("routePage.setView(0, 100000)")
        whole = self.js("return document.getElementById('run-speed-panel').toDataURL()")
        self.js("routePage.setView(40000, 50000)")
        self.assertNotEqual(
            self.js("return document.getElementById('run-speed-panel').toDataURL()"), whole)
        text = self.hover("run-speed-panel", 45000)
        km = float(re.search(r"km (\d+\.\d+)", text).group(1))
        self.assertAlmostEqual(km, 45.0, delta=0.05)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
