#!/usr/bin/env python3
"""Reads the module's accessibility tree through AT-SPI, page by page, as a screen reader does.

Runs zolt-host against the dev backend on the X display it is given (Qt's AT-SPI bridge lives in
its X platform plugin) and on the D-Bus session it runs in (start it under dbus-run-session), and
walks journeys through the module with the screen reader's own means: presses through the
accessibility action, slider values through the value interface, Tab and Space through the X
server. On every page it fails on a control without a name, two controls of the same name and role,
a text the page shows that the tree lacks, a page where Tab reaches no control or leaves an open
dialog, and a press that leads nowhere.

    dbus-run-session -- /usr/bin/python3 accessibility_tree_uitest.py \
        --host build/host/zolt-host --backend build/devbackend/zolt-devbackend

--dump prints what a screen reader reads on each page (in reading order); --screenshots DIR
saves each page with the keyboard focus on its first control.
"""

import argparse
import ctypes
import json
import os
import re
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

CONTROL_ROLES = {
    Atspi.Role.PUSH_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON, Atspi.Role.SLIDER,
    Atspi.Role.TOGGLE_BUTTON, Atspi.Role.COMBO_BOX, Atspi.Role.LINK, Atspi.Role.MENU_ITEM,
    Atspi.Role.PAGE_TAB, Atspi.Role.SPIN_BUTTON, Atspi.Role.ENTRY,
}
TEXT_ROLES = {Atspi.Role.LABEL, Atspi.Role.STATIC, Atspi.Role.HEADING, Atspi.Role.TEXT,
              Atspi.Role.PARAGRAPH}


class Failure(Exception):
    pass


def normalized(text):
    return re.sub(r"\s+", " ", text or "").strip().casefold()


# --- the X server: keys and the pointer, as a keyboard user sends them ---------------------------

class Keyboard:
    TAB, RETURN, SPACE, SHIFT, ESCAPE = 0xFF09, 0xFF0D, 0x20, 0xFFE1, 0xFF1B

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                  ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise Failure("no X display to send keys to (run under xvfb-run)")

    def point_at(self, x, y):
        # With no window manager the keyboard goes to the window under the pointer.
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(x), int(y), 0)
        self.x11.XFlush(self.display)

    def press(self, keysym, shift=False):
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        shift_code = self.x11.XKeysymToKeycode(self.display, self.SHIFT)
        if shift:
            self.xtst.XTestFakeKeyEvent(self.display, shift_code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        if shift:
            self.xtst.XTestFakeKeyEvent(self.display, shift_code, 0, 0)
        self.x11.XFlush(self.display)


# --- the accessibility tree ----------------------------------------------------------------------

def states(node):
    try:
        return node.get_state_set()
    except Exception:
        return None


def showing(node):
    s = states(node)
    return s is not None and s.contains(Atspi.StateType.SHOWING) and s.contains(Atspi.StateType.VISIBLE)


def children(node):
    try:
        count = node.get_child_count()
    except Exception:
        return []
    out = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except Exception:
            child = None
        if child is not None:
            out.append(child)
    return out


def walk(node, depth=0, hidden_parent=False):
    """Every node below `node` in reading order, with whether it (or a parent) is hidden."""
    for child in children(node):
        hidden = hidden_parent or not showing(child)
        yield child, depth, hidden
        yield from walk(child, depth + 1, hidden)


def role(node):
    try:
        return node.get_role()
    except Exception:
        return Atspi.Role.INVALID


def name(node):
    try:
        return node.get_name() or ""
    except Exception:
        return ""


def description(node):
    try:
        return node.get_description() or ""
    except Exception:
        return ""


def action_names(node):
    try:
        action = node.get_action_iface()
    except Exception:
        action = None
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def press(node):
    names = action_names(node)
    for wanted in ("Press", "press", "Toggle", "toggle"):
        if wanted in names:
            node.get_action_iface().do_action(names.index(wanted))
            return
    raise Failure(f"'{name(node)}' offers no press (actions: {names})")


class Page:
    """What the tree shows at one moment: the nodes a screen reader reads, in order."""

    def __init__(self, app):
        self.nodes = [(node, depth) for node, depth, hidden in walk(app) if not hidden]
        self.hidden = sum(1 for _, _, hidden in walk(app) if hidden)

    def controls(self):
        return [node for node, _ in self.nodes if role(node) in CONTROL_ROLES]

    def dialogs(self):
        return [node for node, _ in self.nodes if role(node) in (Atspi.Role.DIALOG, Atspi.Role.ALERT)]

    def names(self):
        # What a screen reader says of each node: its name, and its description after it.
        out = []
        for node, _ in self.nodes:
            out += [normalized(text) for text in (name(node), description(node)) if text]
        return out

    def has_text(self, text):
        wanted = normalized(text)
        return any(wanted == n or wanted in n for n in self.names())

    def find(self, text, roles=CONTROL_ROLES):
        wanted = normalized(text)
        found = [node for node, _ in self.nodes if role(node) in roles and normalized(name(node)) == wanted]
        return found[0] if found else None

    def reading(self):
        lines = []
        for node, _ in self.nodes:
            r = role(node)
            n = name(node)
            if r in TEXT_ROLES and n:
                lines.append(("# " if r == Atspi.Role.HEADING else "") + n)
            elif r in CONTROL_ROLES or r in (Atspi.Role.DIALOG, Atspi.Role.ALERT):
                extra = []
                s = states(node)
                if s is not None:
                    if s.contains(Atspi.StateType.CHECKED):
                        extra.append("checked")
                    if s.contains(Atspi.StateType.SELECTED):
                        extra.append("selected")
                    if not s.contains(Atspi.StateType.ENABLED):
                        extra.append("disabled")
                if description(node):
                    extra.append(description(node))
                if r == Atspi.Role.SLIDER:
                    value = node.get_value_iface()
                    if value is not None:
                        extra.append(f"{value.get_current_value():g} of {value.get_minimum_value():g}"
                                     f" to {value.get_maximum_value():g}")
                label = r.value_nick.replace("-", " ")
                lines.append(f"[{label}] {n}" + (f" ({', '.join(extra)})" if extra else ""))
        return lines


# --- the module under test -----------------------------------------------------------------------

class Module:
    def __init__(self, args, start, user, extra):
        config = {"apiKey": "devkey", "userId": user, "startingPage": start}
        config.update(extra or {})
        self.config_file = tempfile.NamedTemporaryFile("w", suffix=".json", delete=False)
        json.dump(config, self.config_file)
        self.config_file.close()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_QUICK_BACKEND="software")
        self.process = subprocess.Popen([args.host, "--config", self.config_file.name], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.app = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and self.app is None:
            if self.process.poll() is not None:
                raise Failure(f"zolt-host ended at start (exit {self.process.returncode})")
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                try:
                    if app.get_process_id() == self.process.pid:
                        self.app = app
                except Exception:
                    pass
            time.sleep(0.2)
        if self.app is None:
            raise Failure("zolt-host never showed in the accessibility tree")
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def page(self):
        return Page(self.app)

    def wait_for(self, text, timeout=15, roles=None):
        deadline = time.monotonic() + timeout
        while True:
            page = self.page()
            if (page.find(text, roles) is not None) if roles else page.has_text(text):
                return page
            if time.monotonic() > deadline:
                raise Failure(f"'{text}' never came into the tree; it reads: {page.reading()}")
            time.sleep(0.25)

    def window_centre(self):
        for node, _ in self.page().nodes:
            try:
                extents = node.get_extents(Atspi.CoordType.SCREEN)
                if extents.width > 0:
                    return extents.x + extents.width / 2, extents.y + extents.height / 2
            except Exception:
                pass
        return 195, 422

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        os.unlink(self.config_file.name)


# --- the checks of one page ----------------------------------------------------------------------

def focused_node(module):
    # A focus scope on the way to the focused control (a dialog) says it is focused too: the
    # control is the last of them in tree order.
    found = None
    for node, _ in module.page().nodes:
        s = states(node)
        if s is not None and s.contains(Atspi.StateType.FOCUSED):
            found = node
    return found


def check_page(module, keyboard, title, texts, args, results):
    page = module.wait_for(texts[0])
    # Let the page's loads and animations settle, then read it again.
    time.sleep(0.6)
    page = module.page()
    problems = []
    for node in page.controls():
        if not name(node).strip():
            problems.append(f"a {role(node).value_nick} without a name")
    seen = {}
    for node in page.controls():
        key = (role(node), normalized(name(node)))
        if key in seen and key[1]:
            problems.append(f"two controls read alike: '{name(node)}'")
        seen[key] = node
    for text in texts:
        if not page.has_text(text):
            problems.append(f"the text '{text}' is on screen but not in the tree")
    for dialog in page.dialogs():
        if not name(dialog).strip():
            problems.append("a dialog without a name")

    # Tab from where the page starts: the first stop must be a control on this page (inside an
    # open dialog when there is one), and so must every stop after it.
    module_x, module_y = module.window_centre()
    keyboard.point_at(module_x, module_y)
    stops = []
    dialogs = page.dialogs()
    for _ in range(min(6, max(1, len(page.controls())))):
        keyboard.press(Keyboard.TAB)
        time.sleep(0.25)
        node = focused_node(module)
        if node is None:
            continue
        if role(node) not in CONTROL_ROLES:
            problems.append(f"Tab stopped on a {role(node).value_nick} '{name(node)}', not a control")
        if dialogs and not any(is_inside(node, d) for d in dialogs):
            problems.append(f"Tab left the open dialog for '{name(node)}'")
        stops.append(name(node))
    if page.controls() and not stops:
        problems.append("Tab reaches no control")
    if args.screenshots and stops:
        save_screenshot(args.screenshots, title, module)

    results.append({"page": title, "reads": page.reading(), "tab": stops, "problems": problems,
                    "hidden": page.hidden})
    if args.dump:
        print(f"== {title}: Tab -> {stops}")
        for line in page.reading():
            print("   " + line)
    return page


def is_inside(node, ancestor):
    current = node
    for _ in range(64):
        if current is None:
            return False
        if current == ancestor:
            return True
        try:
            current = current.get_parent()
        except Exception:
            return False
    return False


def save_screenshot(folder, title, module):
    os.makedirs(folder, exist_ok=True)
    file = os.path.join(folder, re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-") + ".png")
    # The host's window sits at the top left of the virtual screen.
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", "390x844",
                    "-i", os.environ["DISPLAY"] + "+0,0", "-frames:v", "1", file],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def set_slider(module, page, fraction):
    sliders = [n for n in page.controls() if role(n) == Atspi.Role.SLIDER]
    if not sliders:
        raise Failure(f"no slider; the page reads: {page.reading()}")
    value = sliders[0].get_value_iface()
    top = value.get_maximum_value()
    if top <= value.get_minimum_value():
        raise Failure(f"the slider '{name(sliders[0])}' has no range (maximum {top:g})")
    value.set_current_value(round(top * fraction))
    time.sleep(0.4)


# --- the journeys --------------------------------------------------------------------------------

# A journey starts the module on one page and runs its steps in order:
#   ("page", TITLE, [TEXTS])   check the page; the first text tells that it is there
#   ("press", NAME, THEN)      press the control NAME (a name ending in "*" is a prefix) through
#                              the accessibility action; THEN must come into the tree
#   ("inert", NAME)            pressing NAME (a disabled control) must change nothing
#   ("slide", FRACTION)        set the page's slider through the value interface
#   ("key", KEYSYM, THEN)      send a key through the X server; THEN must come into the tree
#   ("fault", FAULT)           make the dev backend answer a path with a fault
JOURNEYS = [
    ("empty keys", {"apiKey": "", "startingPage": "directory"}, [
        ("page", "Empty keys", ["apiKey & userId params are required"]),
    ]),
    ("directory", {}, [
        ("page", "Directory", ["Test your moves", "Assessments", "Improve your moves", "Prescriptions"]),
        ("press", "Prescriptions", "Assessment-driven exercises curated for you"),
        ("page", "Prescriptions", ["Assessment-driven exercises curated for you", "Prescriptions", "Wall Slide"]),
        ("press", "Wall Slide*", "PRESCRIPTION"),
        ("page", "Prescribed exercise", ["PRESCRIPTION", "Wall Slide"]),
        ("press", "Audio settings", "Audio Settings"),
        ("page", "Prescription audio settings (dialog)", ["Audio Settings"]),
        ("press", "Close", "PRESCRIPTION"),
        ("press", "Next", "NEXT PRESCRIPTION"),
        ("page", "Prescription preview", ["NEXT PRESCRIPTION"]),
    ]),
    ("movement-health-dashboard", {}, [
        ("page", "Dashboard", ["Movement Health Dashboard", "zolt Health Score", "Your Sessions"]),
        ("press", "zolt Health Score", "Body Segments"),
        ("page", "Health score", ["Health Score", "/100", "Body Segments", "SEE ALL"]),
        ("press", "SEE ALL", "SEE LESS"),
        ("page", "Health score, all segments", ["SEE LESS"]),
        ("press", "Back", "Your Sessions"),
        ("press", "Your Sessions", "Quick Desk Reset"),
        ("page", "Pre-made sessions", ["Quick Desk Reset"]),
    ]),
    ("minis", {"workout_categories": [{"name": "Mobility", "tags": ["mobility"]},
                                      {"name": "Strength", "tags": ["strength"]}]}, [
        ("page", "Sessions by category", ["RECOMMENDED FOR YOU", "Quick Desk Reset"]),
        ("press", "Quick Desk Reset", "GET STARTED"),
        ("page", "Session overview", ["GET STARTED", "Wall Slide"]),
        ("press", "Video of Wall Slide", "Close video"),
        ("page", "Exercise video (dialog)", ["Wall Slide"]),
        ("press", "Close video", "GET STARTED"),
        ("press", "GET STARTED", "STARTING IN"),
        ("page", "Session: phase", ["STARTING IN"]),
        ("press", "Next", "NEXT EXERCISE"),
        ("page", "Session: coming up", ["NEXT EXERCISE", "Wall Slide"]),
        ("press", "Next", "Instructions"),
        ("page", "Session: exercise", ["Wall Slide", "Move 1 of 3"]),
        ("press", "Audio settings", "Audio Settings"),
        ("page", "Session audio settings (dialog)", ["Audio Settings"]),
        ("press", "Close", "Instructions"),
        ("press", "Back", "Leave without finishing?"),
        ("page", "Leave without finishing (dialog)", ["Leave without finishing?",
                                                       "If you leave now, this session won’t be saved."]),
        ("press", "STAY AND FINISH", "Instructions"),
        ("press until", "Next", "Body Area", 8),
        ("page", "Session complete", ["Complete", "Time", "Exercises", "Body Area", "Focus"]),
    ]),
    ("workout", {}, [
        ("page", "Session Builder", ["Session Builder", "Time", "Equipment"]),
        ("inert", "Equipment"),
        ("press", "Time", "20 min"),
        ("page", "Session Builder, Time open", ["20 min"]),
        ("press", "20 min", "Equipment"),
        ("press", "Equipment", "Dumbbells"),
        ("page", "Session Builder, Equipment open", ["Dumbbells"]),
    ]),
    ("assessments", {"user": "a11y-user"}, [
        ("page", "Assessments", ["Assessments", "Deep Squat"]),
        ("press", "Deep Squat", "INPUT SCORE"),
        ("page", "Assessment preview", ["ASSESSMENT", "Deep Squat", "INPUT SCORE"]),
        ("press", "INPUT SCORE", "How deep did you get?"),
        ("slide", 0.5),
        ("page", "Confirm: video slider", ["How deep did you get?", "CONFIRM"]),
        ("press", "CONFIRM", "Complete"),
        ("page", "Complete (dialog)", ["Complete", "SEE ALL"]),
        ("press", "SEE ALL", "Shoulder Flexion"),
        ("press", "Shoulder Flexion", "INPUT SCORE"),
        ("press", "INPUT SCORE", "CONFIRM"),
        ("slide", 0.67),
        ("page", "Confirm: discrete slider", ["CONFIRM"]),
        ("press", "CONFIRM", "Switch sides"),
        ("page", "Switch sides (dialog)", ["Switch sides", "Go ahead", "Go back"]),
        # Back and Escape keep the page under it: only its buttons close it.
        ("press", "Go ahead", "CONFIRM"),
        ("press", "Back", "INPUT SCORE"),
        ("press", "Back", "Single Leg Balance"),
        ("press", "Single Leg Balance", "INPUT SCORE"),
        ("press", "INPUT SCORE", "10 to 20 seconds"),
        ("press", "10 to 20 seconds", "CONFIRM"),
        ("page", "Confirm: drop-down", ["10 to 20 seconds", "CONFIRM"]),
        ("press", "Back", "INPUT SCORE"),
        ("press", "Back", "Toe Touch"),
        ("press", "Toe Touch", "INPUT SCORE"),
        ("press", "INPUT SCORE", "Fingertips touch the toes"),
        ("press", "Fingertips touch the toes", "CONFIRM"),
        ("page", "Confirm: multiple choice", ["Fingertips touch the toes", "CONFIRM"]),
        ("fault", {"path": "/api/v1/assessment_values", "method": "POST", "status": 500}),
        ("press", "CONFIRM", "Error"),
        ("page", "Error (dialog)", ["Error", "Close"]),
        # Escape closes it as its Close does.
        ("key", Keyboard.ESCAPE, "CONFIRM"),
    ]),
    ("movement-health-dashboard", {"apiBaseUrl": "http://127.0.0.1:9"}, [
        ("press", "zolt Health Score", "Something went wrong."),
        ("page", "Error page", ["Something went wrong.", "GO BACK"]),
    ]),
]


def find_control(page, wanted):
    if wanted.endswith("*"):
        prefix = normalized(wanted[:-1])
        for node in page.controls():
            if normalized(name(node)).startswith(prefix):
                return node
        return None
    return page.find(wanted)


def run_step(step, module, keyboard, backend_url, args, results):
    kind = step[0]
    if kind == "page":
        check_page(module, keyboard, step[1], step[2], args, results)
    elif kind in ("press", "inert"):
        page = module.page()
        deadline = time.monotonic() + 10
        node = find_control(page, step[1])
        while node is None and time.monotonic() < deadline:
            time.sleep(0.25)
            page = module.page()
            node = find_control(page, step[1])
        if node is None:
            raise Failure(f"no control '{step[1]}' to press; the page reads: {page.reading()}")
        before = page.reading()
        press(node)
        if kind == "inert":
            time.sleep(0.6)
            if module.page().reading() != before:
                raise Failure(f"pressing the disabled '{step[1]}' changed the page")
            return
        try:
            module.wait_for(step[2], timeout=15)
        except Failure as failure:
            raise Failure(f"pressing '{step[1]}' did nothing: {failure}") from None
    elif kind == "press until":
        # Press the control again and again (where it shows) until THEN comes.
        for _ in range(step[3]):
            page = module.page()
            if page.has_text(step[2]) and page.find(step[1]) is None:
                return
            node = page.find(step[1])
            if node is not None:
                press(node)
            time.sleep(0.8)
        module.wait_for(step[2])
    elif kind == "slide":
        page = module.page()
        deadline = time.monotonic() + 20
        while not any(role(n) == Atspi.Role.SLIDER for n in page.controls()):
            if time.monotonic() > deadline:
                raise Failure(f"no slider; the page reads: {page.reading()}")
            time.sleep(0.25)
            page = module.page()
        set_slider(module, page, step[1])
    elif kind == "key":
        keyboard.point_at(*module.window_centre())
        keyboard.press(step[1])
        module.wait_for(step[2])
    elif kind == "fault":
        import urllib.request
        request = urllib.request.Request(backend_url + "/__faults", data=json.dumps(step[1]).encode(),
                                         headers={"content-type": "application/json"}, method="POST")
        urllib.request.urlopen(request, timeout=5).read()


def run(args):
    # A press is a call the module answers once the action has run; a tap that opens a page with a
    # video (the first loads the multimedia backend) can take longer than AT-SPI's default 800 ms
    # on a loaded machine or under the sanitizers, which made the call fail though the press went
    # through.
    Atspi.set_timeout(20000, 30000)
    backend = subprocess.Popen([args.backend, "--port", "0"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = backend.stdout.readline()
        backend_url = json.loads(line)["listening"]
        keyboard = Keyboard()
        results = []
        failures = []
        for start, extra, steps in JOURNEYS:
            if args.only and args.only not in start:
                continue
            extra = dict(extra)
            user = extra.pop("user", "demo-user")
            extra.setdefault("apiBaseUrl", backend_url)
            module = Module(args, start, user, extra)
            try:
                for step in steps:
                    run_step(step, module, keyboard, backend_url, args, results)
            except Failure as failure:
                failures.append(f"{start}: {failure}")
            finally:
                module.close()
        for result in results:
            for problem in result["problems"]:
                failures.append(f"{result['page']}: {problem}")
        if args.report:
            with open(args.report, "w") as out:
                json.dump(results, out, indent=1, ensure_ascii=False)
        for failure in failures:
            print("FAIL " + failure)
        print(f"{len(results)} pages read, {len(failures)} failures")
        return 1 if failures else 0
    finally:
        backend.terminate()
        backend.wait(5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--backend", required=True)
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("--report")
    parser.add_argument("--screenshots")
    parser.add_argument("--only", help="run only the journeys whose starting page contains this")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("FAIL no X display: run under xvfb-run")
        return 1
    try:
        return run(args)
    except Failure as failure:
        print(f"FAIL {failure}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
