"""What the end-to-end tests share: a private X server, the program started as a user would start it,
screenshots read pixel by pixel, and real input through xdotool. Every wait polls for a condition
with a deadline; nothing is left running afterwards."""

import os
import signal
import subprocess
import tempfile
import time

CONVERT = "/usr/bin/convert"
IMPORT = "/usr/bin/import"
SCREEN_W, SCREEN_H = 1280, 1024


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError(f"timed out after {timeout} s waiting for {what}")


class Xvfb:
    def __init__(self, width=SCREEN_W, height=SCREEN_H):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise AssertionError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()

    def env(self, **extra):
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Screenshot:
    def __init__(self, display):
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            subprocess.run([IMPORT, "-display", display, "-window", "root", png.name], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            size = subprocess.run([CONVERT, png.name, "-format", "%w %h", "info:"], check=True,
                                  capture_output=True, text=True).stdout.split()
            self.width, self.height = int(size[0]), int(size[1])
            self.rgb = subprocess.run([CONVERT, png.name, "-depth", "8", "rgb:-"], check=True,
                                      capture_output=True).stdout

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def count(self, rect, predicate):
        x0, y0, x1, y1 = rect
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if predicate(self.pixel(x, y)))


class Program:
    def __init__(self, executable, xvfb, **env):
        self.xvfb = xvfb
        self.process = subprocess.Popen([executable], env=xvfb.env(**env), stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.xvfb.env(), capture_output=True, text=True)

    def window(self, name):
        found = self.xdotool("search", "--name", f"^{name}$").stdout.split()
        return found[0] if found else None

    def focused_window_name(self):
        return self.xdotool("getwindowfocus", "getwindowname").stdout.strip()

    def request_close(self, name):
        """Sends the window the close request a window manager sends for Alt+F4 or its close button."""
        from Xlib import X, display, protocol
        connection = display.Display(self.xvfb.display)
        try:
            window = connection.create_resource_object("window", int(self.window(name)))
            protocols = connection.intern_atom("WM_PROTOCOLS")
            delete = connection.intern_atom("WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(event, event_mask=X.NoEventMask)
            connection.flush()
        finally:
            connection.close()

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program was still running {timeout} s after it was told to end")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
