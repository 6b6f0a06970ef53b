#!/usr/bin/python3
"""Screenshots of the stage editor (headless Chromium): a packaged stage of each
obstacle family, opened from assets/stages, for a person to look at.

usage: scripts/editor-screenshots.py CLI ASSETS OUT_DIR
"""
import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

CLI, ASSETS, OUT = (os.path.abspath(a) for a in sys.argv[1:4])
STAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "stages")
FAMILIES = [("ice", "map0238.txt"), ("dice", "map0098.txt"), ("ring-block", "map0108.txt"),
            ("cans", "map0129.txt"), ("coloured-dice", "map0045.txt"), ("dented-cans", "map0072.txt"), ("spiders-webs", "map0123.txt"), ("bubbles", "map0075.txt"),
            ("characters", "map0433.txt"), ("warps", "map0086.txt")]

work = tempfile.mkdtemp(prefix="tess-editor-shots-")
editor = subprocess.Popen([CLI, "--assets", ASSETS, "stage", "edit", FAMILIES[0][1]], cwd=STAGES,
                          stdout=subprocess.PIPE, text=True, env=dict(os.environ, TMPDIR=work))
driver = None
try:
    address = editor.stdout.readline().strip().split(": ", 1)[1]
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--window-size=1400,1200",
                     "--user-data-dir=" + os.path.join(work, "chromium")]:
        options.add_argument(argument)
    driver = webdriver.Chrome(options=options)
    driver.get(address)
    WebDriverWait(driver, 10).until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "1")
    for family, name in FAMILIES:
        box = driver.find_element(By.ID, "file-name")
        box.clear()
        box.send_keys(name)
        driver.find_element(By.ID, "open").click()
        WebDriverWait(driver, 10).until(lambda d: ("opened " + name) in d.find_element(By.ID, "status").text)
        WebDriverWait(driver, 10).until(lambda d: d.execute_script("return document.body.dataset.checked") ==
                                        d.execute_script("return String(version)"))
        driver.save_screenshot(os.path.join(OUT, "editor-%s-%s.png" % (family, name[:-4])))
    # The difficulty of the last one, against its own stage's band.
    plays = driver.find_element(By.ID, "plays")
    plays.clear()
    plays.send_keys("200")
    driver.find_element(By.ID, "measure").click()
    WebDriverWait(driver, 120).until(lambda d: d.execute_script("return document.body.dataset.job") in ("done", "failed"))
    driver.save_screenshot(os.path.join(OUT, "editor-difficulty-%s.png" % FAMILIES[-1][1][:-4]))
finally:
    if driver:
        driver.quit()
    editor.terminate()
    editor.wait()
    subprocess.run(["rm", "-rf", work])
