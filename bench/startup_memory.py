#!/usr/bin/python3
"""Start-up time to the first painted frame and peak memory of the program, against a bare Qt program
that shows one empty 800 x 600 window, each started several times on its own private X server.

Start-up is the time from starting the process to the first drawing the X server reports (through the
DAMAGE extension) on the program's 800 x 600 window, on a server whose whole screen has been drawn on
once, as any display in use has; peak memory is the process's high-water resident
set (VmHWM) after it has run for two seconds. Each is started 15 times by default, in turns: single
starts on this kind of machine vary by a quarter, and the medians of fewer runs by a tenth.

    bench/startup_memory.py build/tavelin build/bench/bare_window [runs]
"""

import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

# The private X server of the end-to-end tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Xvfb  # noqa: E402

SETTLE_SECONDS = 2.0


def window_size(window):
    try:
        geometry = window.get_geometry()
        return geometry.width, geometry.height
    except Exception:
        return None


def draw_whole_screen(connection):
    """Fills the whole screen once and takes the window away again.

    A display in use has long had every pixel of its screen drawn; a fresh Xvfb has not, and the first
    drawing over the whole screen costs it some 10 to 20 ms of touching new memory. Without this the
    program's full-screen backdrop would pay that for a display that has just been started."""
    screen = connection.screen()
    window = screen.root.create_window(0, 0, screen.width_in_pixels, screen.height_in_pixels, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent, background_pixel=screen.black_pixel,
                                       override_redirect=True)
    window.map()
    connection.sync()
    window.destroy()
    connection.sync()


def measure(executable, deadline_seconds=30.0):
    """Returns (seconds to the first drawing on the 800 x 600 window, peak resident kB)."""
    server = Xvfb()
    try:
        connection = display.Display(server.display)
        if not connection.has_extension("DAMAGE"):
            raise SystemExit("the X server has no DAMAGE extension")
        connection.damage_query_version()
        draw_whole_screen(connection)
        root = connection.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        connection.sync()
        env = server.env()
        started = time.monotonic()
        program = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        watched = {}
        first_paint = None
        try:
            while first_paint is None:
                if time.monotonic() - started > deadline_seconds:
                    raise SystemExit(f"{executable}: no window was drawn within {deadline_seconds} s")
                if not connection.pending_events():
                    select.select([connection.fileno()], [], [], 0.05)
                while connection.pending_events():
                    event = connection.next_event()
                    now = time.monotonic()
                    if event.type == X.CreateNotify:
                        # Watched from its creation, before it can be drawn on.
                        window = event.window
                        watched[window.id] = window
                        window.damage_create(damage.DamageReportNonEmpty)
                    elif event.type == connection.extension_event.DamageNotify:
                        window = watched.get(event.drawable.id)
                        if window is not None and window_size(window) == (800, 600):
                            first_paint = now - started
                            break
            time.sleep(max(0.0, SETTLE_SECONDS - (time.monotonic() - started)))
            with open(f"/proc/{program.pid}/status") as status:
                peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        finally:
            program.terminate()
            try:
                program.wait(5)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
            connection.close()
        return first_paint, peak
    finally:
        server.stop()


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    program, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    results = {program: [], bare: []}
    for _ in range(runs):
        # Taken in turns, so a busy moment of the machine falls on both alike.
        for executable in (bare, program):
            results[executable].append(measure(executable))
    medians = {}
    for executable, samples in results.items():
        times = [t for t, _ in samples]
        peaks = [p for _, p in samples]
        medians[executable] = (statistics.median(times), statistics.median(peaks))
        print(f"{executable}: first painted frame {medians[executable][0] * 1000:.0f} ms "
              f"(runs {', '.join(f'{t * 1000:.0f}' for t in times)}), "
              f"peak memory {medians[executable][1] / 1024:.1f} MB (runs {', '.join(f'{p / 1024:.1f}' for p in peaks)})")
    print(f"start-up: {medians[program][0] / medians[bare][0]:.2f} x the bare window's (target at most 1.5 x); "
          f"peak memory: {medians[program][1] / medians[bare][1]:.2f} x (target at most 1.5 x)")


if __name__ == "__main__":
    main()
