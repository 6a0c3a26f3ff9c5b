#!/usr/bin/env python3
"""Lists the window's accessible tree through AT-SPI, as a screen reader sees
it, and fails on a text, a table or a list without a name.

Usage: accessibility_test.py TARVIK PROGRAM_FILE

Starts its own X server (Xvfb), session bus and AT-SPI bus, opens the window
with the program, checks it and steps it once (through the menus, as AT-SPI
actions), so that the panels of a stepped run are in the tree too, and opens
the task editor."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

NAMED_ROLES = {"text", "table", "list", "tree table", "tree", "document text", "entry", "terminal"}
WANTED = {"Program", "Raport", "Podpowiedź", "Zmienne", "Tabela śledzenia", "Testy",
          # the task editor
          "Treść zadania (tytuł w pierwszym wierszu, Markdown)", "Nazwa testu", "Dane wejściowe",
          "Oczekiwany wynik (konsola programu)", "Komunikaty"}


def inner(tarvik, program):
    import pyatspi

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
    window = subprocess.Popen([tarvik, program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        app = find_application(pyatspi, "Tarvik", window)
        press(pyatspi, app, "Sprawdz")
        press(pyatspi, app, "Krok")
        press(pyatspi, app, "Nowe zadanie…")
        time.sleep(1.0)
        nodes = list(walk(app))
        for role, name, depth in nodes:
            print("  " * depth + f"{role}: {name!r}")
        unnamed = [(role, depth) for role, name, depth in nodes if role in NAMED_ROLES and not name.strip()]
        names = {name for _, name, _ in nodes}
        missing = WANTED - names
        if unnamed:
            print(f"FAIL: {len(unnamed)} without a name: {unnamed}")
        if missing:
            print(f"FAIL: not in the tree: {sorted(missing)}")
        return 1 if unnamed or missing else 0
    finally:
        window.kill()
        window.wait()


def find_application(pyatspi, name, process):
    deadline = time.time() + 30
    while time.time() < deadline:
        if process.poll() is not None:
            sys.exit("the window ended: " + process.stderr.read().decode(errors="replace"))
        desktop = pyatspi.Registry.getDesktop(0)
        for k in range(desktop.childCount):
            app = desktop.getChildAtIndex(k)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name!r} on the AT-SPI bus")


def walk(node, depth=0):
    yield node.getRoleName(), node.name or "", depth
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield from walk(child, depth + 1)


def press(pyatspi, app, label):
    """Does the first action of the menu item whose name, without its '&', is `label`."""
    def find(node):
        if node.getRoleName() == "menu item" and (node.name or "").replace("&", "") == label:
            return node
        for k in range(node.childCount):
            child = node.getChildAtIndex(k)
            found = find(child) if child is not None else None
            if found is not None:
                return found
        return None

    deadline = time.time() + 10
    while time.time() < deadline:
        item = find(app)
        if item is not None:
            item.queryAction().doAction(0)
            time.sleep(0.5)
            return
        time.sleep(0.2)
    sys.exit(f"no menu item {label!r}")


def start_x_server():
    """An Xvfb on a free display, once it takes connections; other servers
    starting at the same time may take the display it chose, so it tries again."""
    for _ in range(5):
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as lines:
            display = lines.readline().strip()
        deadline = time.time() + 10
        while display and xvfb.poll() is None and time.time() < deadline:
            if accepts_connections(display):
                return xvfb, display
            time.sleep(0.1)
        xvfb.kill()
        xvfb.wait()
    sys.exit("Xvfb did not start")


def accepts_connections(display):
    import socket
    with socket.socket(socket.AF_UNIX) as connection:
        try:
            connection.connect(f"/tmp/.X11-unix/X{display}")
            return True
        except OSError:
            return False


def outer(tarvik, program):
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing (tools/setup.sh installs it)")
    xvfb, display = start_x_server()
    try:
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            env = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=runtime, NO_AT_BRIDGE="0")
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            env.pop("AT_SPI_BUS_ADDRESS", None)
            script = ("/usr/libexec/at-spi-bus-launcher --launch-immediately & launcher=$!; "
                      'trap "kill $launcher" EXIT; sleep 1; '
                      f'"{sys.executable}" "{os.path.abspath(__file__)}" --inner "{tarvik}" "{program}"')
            return subprocess.run(["dbus-run-session", "--", "sh", "-c", script], env=env, timeout=120).returncode
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(outer(sys.argv[1], sys.argv[2]))
