"""What the page tests share: headless Chromium driven by Selenium, or an
exit with status 77 (skipped) where no browser can start.

    from browser import require_browser, start_browser
    require_browser("route page test")       # before anything imports selenium
    driver = start_browser(profile_dir, window="1400,1000")
"""

import shutil
import socket
import sys

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
DRIVER = shutil.which("chromedriver")


def require_browser(test_name):
    """Exits 77 when Chromium or its driver is missing, or when the two could
    not talk: they meet over "localhost", which a bare system without
    /etc/hosts (a fresh chroot) does not resolve."""
    if not CHROMIUM or not DRIVER:
        print(test_name + " skipped: chromium or chromedriver is not installed")
        sys.exit(77)
    try:
        socket.getaddrinfo("localhost", None)
    except OSError:
        print(test_name + " skipped: the name \"localhost\" does not resolve here (no /etc/hosts)")
        sys.exit(77)


def start_browser(profile, window, extra_flags=(), logs=("browser",)):
    """A headless Chromium with its own profile directory, a window of
    `window` ("width,height") pixels, and the logs named kept in full."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--window-size=" + window,
                 "--user-data-dir=" + profile, *extra_flags):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {log: "ALL" for log in logs})
    return webdriver.Chrome(service=Service(DRIVER), options=options)
