"""Start-up and ending on a real X server without a window manager: the screen turns black, the
800 x 600 main window appears centred with the focus without any user action, a click on the backdrop
brings it back to the front, and a click on the close box ends the program with exit code 0."""

import subprocess
import sys
import unittest

from harness import SCREEN_H, SCREEN_W, Program, Screenshot, Xvfb, wait_for

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/tavelin"
WINDOW_COLOUR = (247, 247, 239)
LEFT, TOP = (SCREEN_W - 800) // 2, (SCREEN_H - 600) // 2


def main_window_shown(shot):
    return shot.pixel(LEFT + 2, TOP + 300) == WINDOW_COLOUR and shot.pixel(LEFT + 797, TOP + 597) == WINDOW_COLOUR


class StartupAndClose(unittest.TestCase):
    def setUp(self):
        self.xvfb = Xvfb()
        self.program = Program(EXECUTABLE, self.xvfb)

    def tearDown(self):
        self.program.stop()
        self.xvfb.stop()

    def test_black_backdrop_centred_window_and_close_box(self):
        shot = wait_for(lambda: (lambda s: s if main_window_shown(s) else None)(Screenshot(self.xvfb.display)),
                        20, "the main window to appear centred")
        for corner in [(0, 0), (SCREEN_W - 1, 0), (0, SCREEN_H - 1), (SCREEN_W - 1, SCREEN_H - 1),
                       (LEFT - 1, TOP + 300), (LEFT + 800, TOP + 300), (LEFT + 400, TOP - 1), (LEFT + 400, TOP + 600)]:
            self.assertEqual(shot.pixel(*corner), (0, 0, 0), f"the backdrop is not black at {corner}")
        inside = shot.count((LEFT, TOP, LEFT + 800, TOP + 600), lambda p: p == WINDOW_COLOUR)
        self.assertGreater(inside, 800 * 600 // 3, "the main window's colour does not fill its rectangle")

        active = wait_for(self.program.focused_window_name, 10, "a window with the focus")
        self.assertEqual(active, "frmMain", "the main window does not hold the focus at start")

        # Something put the backdrop over the main window; a click on the black area activates the
        # backdrop, which brings the main window to the front again with the focus.
        self.program.xdotool("windowraise", self.program.window("frmBack"))
        wait_for(lambda: Screenshot(self.xvfb.display).pixel(LEFT + 400, TOP + 300) == (0, 0, 0), 10,
                 "the backdrop to cover the main window")
        self.program.xdotool("mousemove", "20", "20", "click", "1")
        wait_for(lambda: main_window_shown(Screenshot(self.xvfb.display)), 10,
                 "the main window to come to the front after a click on the backdrop")
        wait_for(lambda: self.program.focused_window_name() == "frmMain", 10,
                 "the main window to be in front again after a click on the backdrop")
        shot = Screenshot(self.xvfb.display)
        self.assertTrue(main_window_shown(shot), "the main window vanished behind the backdrop")

        self.program.xdotool("mousemove", str(LEFT + 781), str(TOP + 21), "click", "1")
        self.assertEqual(self.program.wait_exit(10), 0, "the program did not end with exit code 0")

    def test_close_request_ends_the_program(self):
        wait_for(lambda: self.program.window("frmMain"), 20, "the main window")
        wait_for(lambda: main_window_shown(Screenshot(self.xvfb.display)), 20, "the main window to be shown")
        # Now and then the toolkit never hands a close request sent this early to the window (seen in
        # a few starts of thirty under Xvfb, with a bare Qt window as well); a user would press Alt+F4
        # again, and so does the test, but one request that arrives must end the program.
        for _ in range(3):
            self.program.request_close("frmMain")
            try:
                code = self.program.process.wait(4)
                break
            except subprocess.TimeoutExpired:
                continue
        else:
            self.fail("the program was still running after three close requests")
        self.assertEqual(code, 0, "closing the main window did not end the program with 0")


if __name__ == "__main__":
    unittest.main(verbosity=2)
