#!/usr/bin/env python3
"""The stage editor in a real browser: headless Chromium driven by Selenium.

Starts `tessolvane-cli stage edit` in a throw-away folder, refuses requests
without the token or with another Host, loads the page with every name but
127.0.0.1 unresolvable and a dead proxy (and checks that no request went
elsewhere), paints a warp loop and sees the check's finding, undoes it, paints
by dragging and with the rectangle, sets the header, saves as text and as the
binary (the save of a faulty board asks first), reads the files back with
`stage decode`, measures the difficulty, and leaves no process or folder.

usage: editor_browser_test.py CLI ASSETS [SCREENSHOT_DIR]
Exit 77 (skipped) when no Chromium is installed.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

CLI, ASSETS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SHOTS = sys.argv[3] if len(sys.argv) > 3 else None

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
DRIVER = shutil.which("chromedriver") or (
    "/usr/bin/chromedriver" if os.path.exists("/usr/bin/chromedriver") else None)
if not CHROMIUM or not DRIVER:
    print("SKIP: no chromium and chromedriver installed (scripts/deps.sh installs them)")
    sys.exit(77)

from selenium import webdriver  # noqa: E402  (after the skip: a machine without Chromium may lack it too)
from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support import expected_conditions  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

START_STAGE = """moves 20
goal red 15
target 004000
stars 40 70
colours 20 20 20 20 20
refill 20 20 20 20 20
characters - - - -
character_rate 0
character_max 0

board
10 |   Q   Q   Q   Q   Q   Q   Q   Q   Q
 9 |   .   .   .   .   .   .   .   .   .
 8 |   .   .   .   .   .   .   .   .   .
 7 |   .   .   .   .   .   .   .   .   .
 6 |   .   .   .   .   .   .   .   .   .
 5 |   .   .   .   .   .   .   .   .   .
 4 |   .   .   .   .   .   .   .   .   .
 3 |   .   .   .   .   .   .   .   .   .
 2 |   .   .   .   .   .   .   .   .   .
 1 |   .   .   .   .   .   .   .   .   .
 0 |   Q   Q   Q   Q   Q   Q   Q   Q   Q
"""

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def http_status(url, headers=None):
    request = urllib.request.Request(url, headers=headers or {})
    try:
        with urllib.request.urlopen(request, timeout=5) as answer:
            return answer.status
    except urllib.error.HTTPError as e:
        return e.code


def decode(folder, name):
    return subprocess.run([CLI, "--assets", ASSETS, "stage", "decode", name], cwd=folder, capture_output=True,
                          text=True, timeout=20).stdout


work = tempfile.mkdtemp(prefix="tess-editor-test-")
folder = os.path.join(work, "stages")
os.makedirs(folder)
env = dict(os.environ, TMPDIR=work)
env.pop("DISPLAY", None)  # no game window from a test
with open(os.path.join(folder, "start.txt"), "w") as f:
    f.write(START_STAGE)

editor = None
driver = None
try:
    editor = subprocess.Popen([CLI, "--assets", ASSETS, "stage", "edit", "start.txt"], cwd=folder, env=env,
                              stdout=subprocess.PIPE, text=True)
    line = editor.stdout.readline().strip()
    expect(line.startswith("stage editor: http://127.0.0.1:"), "the editor prints its address: " + line)
    address = line.split(": ", 1)[1]
    base, token = address.split("/?t=")
    port = base.rsplit(":", 1)[1]

    # Nothing without the token, or under another name than the loopback address.
    expect(http_status(base + "/") == 403, "the page without the token is refused")
    expect(http_status(base + "/?t=" + "0" * len(token)) == 403, "a wrong token is refused")
    expect(http_status(base + "/api/session", {"X-Editor-Token": token[:-1]}) == 403, "a shorter token is refused")
    expect(http_status(base + "/api/frames?t=" + token) == 200, "the token opens the API")
    expect(http_status(address, {"Host": "attacker.example:" + port}) == 403,
           "a request naming another host (DNS rebinding) is refused")
    expect(http_status(address, {"Host": "localhost:" + port}) == 200, "localhost:PORT is the same editor")

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1400,1000",
                     "--user-data-dir=" + os.path.join(work, "chromium"), "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-default-apps", "--disable-extensions", "--no-default-browser-check",
                     # No network but the loopback address: every other name is unknown, and a
                     # request that would go through a proxy meets a closed port.
                     "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                     "--proxy-server=http://127.0.0.1:9", "--proxy-bypass-list=127.0.0.1"]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    service = webdriver.ChromeService(executable_path=DRIVER, log_output=os.path.join(work, "driver.log")) \
        if hasattr(webdriver, "ChromeService") else webdriver.chrome.service.Service(executable_path=DRIVER)
    driver = webdriver.Chrome(service=service, options=options)
    wait = WebDriverWait(driver, 10)

    driver.get(address)
    wait.until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "1")
    board = driver.find_element(By.ID, "board")

    def findings():
        # Read in one go: the list is rebuilt after every check.
        return driver.execute_script(
            "return Array.from(document.querySelectorAll('#findings li'), (li) => li.textContent)")

    def wait_findings(test, what):
        try:
            wait.until(lambda d: test(findings()))
        except TimeoutException:
            expect(False, what + "; findings: " + repr(findings()))

    def tool(label):
        driver.find_element(By.CSS_SELECTOR, '#palette button[aria-label^="%s"]' % label).click()

    def cell_point(x, y):
        # Board canvas: 720 x 872, cells 76 px from an 18 px margin, row 10 on top.
        size = board.size
        px = 18 + 76 * x + 38
        py = 18 + 76 * (10 - y) + 38
        return px * size["width"] / 720 - size["width"] / 2, py * size["height"] / 872 - size["height"] / 2

    def click_cell(x, y):
        dx, dy = cell_point(x, y)
        ActionChains(driver).move_to_element_with_offset(board, dx, dy).click().perform()

    def drag(a, b):
        ax, ay = cell_point(*a)
        bx, by = cell_point(*b)
        (ActionChains(driver).move_to_element_with_offset(board, ax, ay).click_and_hold()
         .move_to_element_with_offset(board, (ax + bx) / 2, (ay + by) / 2)
         .move_to_element_with_offset(board, bx, by).release().perform())

    wait_findings(lambda f: f == [], "the start stage has no finding")

    # A warp loop: what leaves column 1 comes in at the top of column 2, and back.
    tool("warp G")
    click_cell(1, 0)
    click_cell(2, 10)
    tool("warp H")
    click_cell(2, 0)
    click_cell(1, 10)
    wait_findings(lambda f: any("warp loop through columns 1 -> 2 -> 1" in m for m in f),
                  "the warp loop is found")
    if SHOTS:
        driver.save_screenshot(os.path.join(SHOTS, "editor-warp-loop-finding.png"))
    for _ in range(4):
        driver.find_element(By.ID, "undo").click()
    wait_findings(lambda f: f == [], "undoing the four warps takes the finding away")
    driver.find_element(By.ID, "redo").click()
    driver.find_element(By.ID, "undo").click()

    # Painting by dragging, and a rectangle of bubbles.
    tool("ice")
    drag((0, 9), (3, 9))
    tool("bubble")
    driver.find_element(By.ID, "mode-rect").click()
    drag((5, 1), (6, 2))
    driver.find_element(By.ID, "mode-paint").click()

    # The header: moves, goal kind and count.
    def set_number(element_id, value):
        box = driver.find_element(By.ID, element_id)
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(str(value), Keys.TAB)

    set_number("f-moves", 31)
    driver.find_element(By.CSS_SELECTOR, '#f-goal-kind option[value="31"]').click()
    set_number("f-goal-count", 4)
    set_number("f-moves", 250)  # out of range: held to 99
    expect(driver.find_element(By.ID, "f-moves").get_attribute("value") == "99", "moves are held to 1..99")
    set_number("f-moves", 31)

    def save(name, accept=True):
        box = driver.find_element(By.ID, "file-name")
        box.clear()
        box.send_keys(name)
        driver.find_element(By.ID, "save").click()
        try:
            WebDriverWait(driver, 2).until(expected_conditions.alert_is_present())
            alert = driver.switch_to.alert
            text = alert.text
            alert.accept() if accept else alert.dismiss()
            return text
        except TimeoutException:
            return None

    def status_says(text):
        try:
            wait.until(lambda d: text in d.find_element(By.ID, "status").text)
        except TimeoutException:
            expect(False, "the status says '%s': %s" % (text, driver.find_element(By.ID, "status").text))

    expect(save("edited.txt") is None, "a board without findings saves without asking")
    status_says("saved")
    expect(save("edited.dat") is None, "and as the binary")
    status_says("(binary)")

    text = decode(folder, "edited.dat")
    expect("moves 31" in text, "the saved file has the moves set: " + text[:400])
    expect("goal ice 4" in text, "the saved file has the goal set")
    expect(" 9 | ice ice ice ice   .   .   .   .   ." in text, "the dragged ice is saved:\n" + text)
    overlays = text.split("overlays", 1)[-1]
    expect(" 2 |   .   .   .   .   . bub bub   .   ." in overlays and
           " 1 |   .   .   .   .   . bub bub   .   ." in overlays, "the rectangle of bubbles is saved")
    with open(os.path.join(folder, "edited.txt")) as f:
        expect(f.read() == text, "the text form saved is what decode makes of the binary")

    # A faulty board asks before it is saved; declining leaves the file alone.
    tool("warp J")
    click_cell(4, 10)
    wait_findings(lambda f: any("warp entry J" in m for m in f), "an entry without its exit is found")
    question = save("edited.dat", accept=False)
    expect(question is not None and "warp entry J" in question, "saving a faulty board asks first: %r" % question)
    status_says("not saved")
    expect(decode(folder, "edited.dat") == text, "declining the question leaves the file as it was")

    # Opening outside the folder is refused by the server, whatever the page asks.
    box = driver.find_element(By.ID, "file-name")
    box.clear()
    box.send_keys("../start.txt")
    driver.find_element(By.ID, "open").click()
    status_says("not a stage file name of this folder")

    # The difficulty: a short run of the simulator.
    driver.find_element(By.ID, "undo").click()
    set_number("plays", 12)
    set_number("stage-number", 40)
    driver.find_element(By.ID, "measure").click()
    WebDriverWait(driver, 30).until(
        lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-job") in ("done", "failed"))
    result = driver.find_element(By.ID, "difficulty-result").text
    expect("Win rate" in result and "over 12 plays" in result and "for stage 40" in result,
           "the difficulty answer shows: " + result + " / " + driver.find_element(By.ID, "job-state").text)
    if SHOTS:
        driver.save_screenshot(os.path.join(SHOTS, "editor-difficulty.png"))

    def wait_job():
        try:
            WebDriverWait(driver, 30).until(
                lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-job") in ("done", "failed"))
        except TimeoutException:
            pass
        return driver.find_element(By.TAG_NAME, "body").get_attribute("data-job")

    # The tuner from the page sets the header for the stage's band.
    set_number("plays", 6)
    driver.execute_script("document.body.dataset.job = ''")
    driver.find_element(By.ID, "tune").click()
    expect(wait_job() == "done", "the tuner runs: " + driver.find_element(By.ID, "job-state").text)
    tuned = driver.find_element(By.ID, "difficulty-result").text
    moves = driver.find_element(By.ID, "f-moves").get_attribute("value")
    expect(tuned.startswith("Tuned") and ("moves %s " % moves) in tuned,
           "the tuned moves are in the form: %s / %s" % (tuned, moves))

    # The text form, edited and applied.
    driver.find_element(By.CSS_SELECTOR, "#text-panel summary").click()
    typed = "t.dispatchEvent(new Event('input'));"  # as typing would
    driver.execute_script("const t = document.getElementById('text');"
                          "t.value = t.value.replace(/^moves .*$/m, 'moves 42');" + typed)
    driver.find_element(By.ID, "apply-text").click()
    try:
        wait.until(lambda d: d.find_element(By.ID, "f-moves").get_attribute("value") == "42")
    except TimeoutException:
        expect(False, "the applied text sets the moves: " + driver.find_element(By.ID, "text-error").text)
    driver.execute_script("const t = document.getElementById('text'); t.value = 'moves 3\\nboard\\n';" + typed)
    driver.find_element(By.ID, "apply-text").click()
    try:
        wait.until(lambda d: "missing" in d.find_element(By.ID, "text-error").text)
    except TimeoutException:
        expect(False, "a broken text says why: " + driver.find_element(By.ID, "text-error").text)

    # The board as the game itself draws it.
    driver.find_element(By.ID, "render").click()
    try:
        wait.until(lambda d: d.execute_script(
            "const i = document.querySelector('#render-out img'); return i && i.complete && i.naturalWidth"))
    except TimeoutException:
        expect(False, "the game's picture of the board shows: " + driver.find_element(By.ID, "status").text)

    # Every request the page made went to the editor itself.
    import json
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    # The browser's own pages (chrome://, its blank start page) are no network.
    own = ("chrome://", "chrome-untrusted://", "about:", "data:", "blob:" + base + "/")
    outside = [u for u in urls if not u.startswith(base + "/") and not u.startswith(own)]
    expect(urls and not outside, "no request leaves 127.0.0.1: %r" % outside[:5])
    # The refused open above is the one error the page is meant to meet.
    errors = [e for e in driver.get_log("browser") if e.get("level") == "SEVERE" and "/api/open" not in e["message"]]
    expect(not errors, "no error in the page's console: %r" % errors[:3])
finally:
    if driver:
        driver.quit()
    if editor:
        editor.send_signal(signal.SIGTERM)
        try:
            editor.wait(timeout=10)
        except subprocess.TimeoutExpired:
            editor.kill()
            editor.wait()
        expect(editor.returncode == 0, "the editor stops cleanly on SIGTERM (status %s)" % editor.returncode)
    left = [n for n in os.listdir(work) if n.startswith("tess-")]
    expect(not left, "the editor leaves no temporary folder: %r" % left)
    shutil.rmtree(work, ignore_errors=True)

if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("editor browser test: ok")
