"""The program as a learner and a teacher use it, on a real X server with a screen reader's view:
start-up texts, the inputs by mouse and keyboard, the check boxes, Stop and Start, the speeds, the
loudspeaker, the keyboard order, and closing through assistive technology."""

import math
import os
import sys
import tempfile
import time
import unittest

from harness import SCREEN_H, SCREEN_W, Program, Screenshot, Xvfb, wait_for
from services import AccessibilityBus, SoundServer

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/tavelin"
RECORDING = sys.argv.pop(1) if len(sys.argv) > 1 else "resources/komentar.wav"
LEFT, TOP = (SCREEN_W - 800) // 2, (SCREEN_H - 600) // 2
ORIGIN = (LEFT + 216 + 284, TOP + 24 + 268)
PAINT = (LEFT + 216, TOP + 24, LEFT + 216 + 570, TOP + 24 + 570)

import a11y  # noqa: E402  (after the bus address is known)


def blue_marker(shot):
    """The centre of the blue body's marker: pure blue pixels inside a filled disc, which the 2-pixel
    orbit line does not have."""
    xs, ys = [], []
    x0, y0, x1, y1 = PAINT
    fill = (0, 0, 255)
    for y in range(y0 + 3, y1 - 3):
        for x in range(x0 + 3, x1 - 3):
            if shot.pixel(x, y) == fill and shot.pixel(x + 3, y) == fill and shot.pixel(x - 3, y) == fill \
                    and shot.pixel(x, y + 3) == fill and shot.pixel(x, y - 3) == fill:
                xs.append(x)
                ys.append(y)
    if len(xs) < 10:
        return None
    return sum(xs) / len(xs), sum(ys) / len(ys)


def angle_of(point):
    return math.atan2(point[1] - ORIGIN[1], point[0] - ORIGIN[0])


def turned(a, b):
    return (b - a) % (2 * math.pi)


class Learner(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xvfb = Xvfb()
        cls.bus = AccessibilityBus(cls.xvfb.display)
        cls.sound = SoundServer()

    @classmethod
    def tearDownClass(cls):
        cls.sound.stop()
        cls.bus.stop()
        cls.xvfb.stop()

    def setUp(self):
        env = self.bus.env(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_RUNTIME_DIR=self.sound.env["XDG_RUNTIME_DIR"],
                           PULSE_RUNTIME_PATH=self.sound.env["PULSE_RUNTIME_PATH"])
        self.program = Program(EXECUTABLE, self.xvfb, **env)
        self.app = a11y.application()
        wait_for(lambda: self.program.focused_window_name() == "frmMain", 20, "the main window with the focus")

    def tearDown(self):
        self.program.stop()

    # Helpers speaking the learner's language.
    def labels(self):
        return a11y.names(self.app, "label")

    def wait_label(self, text, what):
        wait_for(lambda: text in self.labels(), 10, f"{what} to read {text!r}")

    def boxes(self):
        return [a11y.text_of(n) for n in a11y.nodes(self.app, "text")]

    def wait_boxes(self, radius, second):
        wait_for(lambda: self.boxes() == [radius, second], 10, f"the edit boxes to read {radius!r} and {second!r}")

    def click(self, x, y):
        self.program.xdotool("mousemove", str(x), str(y), "click", "1")

    def key(self, *keys):
        self.program.xdotool("key", "--delay", "30", *keys)

    def type_into(self, box_x, box_y, text):
        self.click(box_x, box_y)
        self.key("End", *["BackSpace"] * 8)
        self.program.xdotool("type", "--delay", "30", text)
        self.key("Return")

    def test_startup_texts_orbits_and_moving_markers(self):
        labels = self.labels()
        for text in ["4,0 m", "1,0 s", "6,3 rad/s", "25,1 m/s", "157,8 m/s", "3,1 rad/s", "6,3 m/s", "19,7 m/s",
                     "Poloměr", "Perioda", "Úhlová rychlost", "Obvodová rychlost", "Dostředivé zrychlení",
                     "Zobrazit:", "Rychlost animace"]:
            self.assertIn(text, labels, f"the learner does not see {text!r} at start")
        self.assertEqual(self.boxes(), ["2,00", "2,00"])
        self.assertEqual(a11y.names(self.app, "check box"), ["Poloměry", "Dostředivá zrychlení", "Obvodové rychlosti"])
        self.assertIn("Zastavit", a11y.names(self.app, "push button"))
        self.assertEqual(a11y.names(self.app, "combo box"), ["Poloměr a perioda"])
        sliders = [a11y.value_of(n) for n in a11y.nodes(self.app, "slider")]
        self.assertEqual(sliders, [(200, 0, 1000), (200, 6, 1000), (1, 0, 2)])

        first = Screenshot(self.xvfb.display)
        ox, oy = ORIGIN
        near = lambda x, y: (x - 3, y - 3, x + 4, y + 4)
        blue = lambda p: p[2] > 150 and p[0] < 100 and p[1] < 100
        red = lambda p: p[0] > 150 and p[1] < 100 and p[2] < 100
        self.assertGreater(first.count(near(ox - 28, oy + 28), blue), 0, "no blue orbit at 2 m from the origin")
        self.assertGreater(first.count(near(ox - 57, oy + 57), red), 0, "no red orbit at 4 m from the origin")
        start = blue_marker(first)
        self.assertIsNotNone(start, "the blue body is not on screen")
        later = wait_for(lambda: (lambda m: m if m and math.dist(m, start) > 10 else None)(
            blue_marker(Screenshot(self.xvfb.display))), 10, "the blue body to move")
        self.assertAlmostEqual(math.dist(later, ORIGIN), 40, delta=3, msg="the blue body left its 2 m orbit")

    def test_inputs_by_mouse_keyboard_and_typing(self):
        group_x, group_y = LEFT + 8, TOP + 56
        # The radius trackbar with the mouse: drag its thumb to the right.
        thumb = (group_x + 3 + 4 + int(0.2 * 82), group_y + 96 + 8)
        self.program.xdotool("mousemove", *map(str, thumb), "mousedown", "1", "mousemove", str(thumb[0] + 25),
                             str(thumb[1]), "mouseup", "1")
        wait_for(lambda: self.boxes()[0] not in ("2,00", None) and float(self.boxes()[0].replace(",", ".")) > 2,
                 10, "the radius to grow when the thumb is dragged")
        # Typing a radius and Enter: 3,5 m at the period of 2 s.
        self.type_into(group_x + 10 + 28, group_y + 68 + 10, "3,5")
        self.wait_boxes("3,50", "2,00")
        self.wait_label("11,0 m/s", "the blue speed")
        self.wait_label("34,5 m/s", "the blue acceleration")
        # The orbit of 3,5 m passes 49,5 px right of and above the origin at 45 degrees.
        blue = lambda p: p[2] > 150 and p[0] < 100 and p[1] < 100
        wait_for(lambda: Screenshot(self.xvfb.display).count((ORIGIN[0] + 46, ORIGIN[1] - 53, ORIGIN[0] + 53,
                                                               ORIGIN[1] - 46), blue) > 0, 10,
                 "the blue orbit to follow the radius")
        # The radius trackbar with the keyboard: one step to the right.
        self.key("shift+Tab", "shift+Tab")
        self.key("Right")
        self.wait_boxes("3,51", "2,00")
        # A period typed: 4 s.
        self.type_into(group_x + 106 + 28, group_y + 68 + 10, "4")
        self.wait_boxes("3,51", "4,00")
        self.wait_label("1,6 rad/s", "the blue angular velocity")
        # Speed mode, then a speed typed, then back to period mode.
        self.click(group_x + 7 + 90, group_y + 16 + 10)
        time.sleep(0.3)
        self.key("Down", "Return")
        self.wait_label("m/s", "the unit after the speed box in speed mode")
        self.type_into(group_x + 106 + 28, group_y + 68 + 10, "8")
        self.wait_boxes("3,51", "8,0")
        self.wait_label("2,3 rad/s", "the blue angular velocity in speed mode")
        self.click(group_x + 7 + 90, group_y + 16 + 10)
        time.sleep(0.3)
        self.key("Up", "Return")
        self.wait_label("s", "the unit after the period box in period mode again")
        wait_for(lambda: self.boxes()[1].endswith(("2,75", "2,76")), 10, "the period carried over from the speed")

    def paint_count(self, colour_test):
        return Screenshot(self.xvfb.display).count(PAINT, colour_test)

    def test_check_boxes_stop_start_and_speeds(self):
        arrow = lambda p: p in ((87, 118, 221), (255, 100, 100)) or (abs(p[0] - 87) < 12 and abs(p[1] - 118) < 12 and abs(p[2] - 221) < 12)
        head = lambda p: p == (0, 0, 0)
        self.assertEqual(self.paint_count(arrow), 0, "arrows drawn with their boxes unticked")
        for y in (482, 508, 536):
            self.click(LEFT + 8 + 6, TOP + y + 8)
        wait_for(lambda: self.paint_count(arrow) > 60, 10, "the velocity and acceleration arrows to appear")
        # Stop: the picture keeps its last frame until something redraws it; a typed radius redraws it
        # without any overlay.
        self.click(LEFT + 8 + 96, TOP + 564 + 12)
        wait_for(lambda: "Spustit" in a11y.names(self.app, "push button"), 10, "the button to read Spustit")
        self.type_into(LEFT + 8 + 10 + 28, TOP + 56 + 68 + 10, "2")
        wait_for(lambda: self.paint_count(arrow) == 0, 10, "the arrows to vanish while stopped")
        self.click(LEFT + 8 + 96, TOP + 564 + 12)
        wait_for(lambda: "Zastavit" in a11y.names(self.app, "push button"), 10, "the button to read Zastavit")
        wait_for(lambda: self.paint_count(arrow) > 60, 10, "the arrows to come back when running")

        def sighting():
            # A capture can catch the marker half repainted, or under an arrow head; look again then.
            for _ in range(20):
                taken = time.monotonic()
                marker = blue_marker(Screenshot(self.xvfb.display))
                if marker:
                    return angle_of(marker), taken
                time.sleep(0.02)
            self.fail("the blue body was not found in twenty captures")

        def turn_per_half_second():
            a, t0 = sighting()
            time.sleep(0.5)
            b, t1 = sighting()
            return turned(a, b) / (t1 - t0) * 0.5

        normal = turn_per_half_second()
        self.assertGreater(normal, 0.8, "at the middle speed the blue body (period 2 s) turns about 90° in 0,5 s")
        speed = a11y.nodes(self.app, "slider")[2]
        self.click(LEFT + 672 + 44, TOP + 24 + 8)
        self.key("Left")
        wait_for(lambda: a11y.value_of(speed)[0] == 0, 10, "the slowest speed")
        self.assertLess(turn_per_half_second(), normal / 4, "the slowest speed is not about ten times slower")

    def test_loudspeaker_turns_red_and_plays_the_commentary(self):
        box = (LEFT + 632, TOP + 8, LEFT + 632 + 32, TOP + 8 + 32)
        red = lambda p: p[0] > 200 and p[1] < 80 and p[2] < 80
        black = lambda p: p[0] < 60 and p[1] < 60 and p[2] < 60
        self.assertGreater(Screenshot(self.xvfb.display).count(box, black), 20, "the loudspeaker is not black at start")
        self.program.xdotool("mousemove", str(box[0] + 10), str(box[1] + 10))
        self.program.xdotool("mousemove", str(box[0] + 12), str(box[1] + 12))
        wait_for(lambda: Screenshot(self.xvfb.display).count(box, red) > 20, 10, "the loudspeaker to turn red")

        with open(RECORDING, "rb") as f:
            wav = f.read()
        data = wav.index(b"data") + 8
        opening = wav[data + 2 * 4410: data + 2 * 4410 + 1600]  # 800 samples from 0,1 s in
        with tempfile.TemporaryDirectory() as tmp:
            self.sound.start_recording(os.path.join(tmp, "first.raw"))
            self.program.xdotool("click", "1")
            time.sleep(1.5)
            recorded = self.sound.stop_recording()
        self.assertNotEqual(recorded.find(opening), -1, "the click did not play the commentary from its beginning")

        self.program.xdotool("mousemove", "5", "5")
        wait_for(lambda: Screenshot(self.xvfb.display).count(box, red) == 0, 10, "the loudspeaker to turn black")

    def test_keyboard_order_and_a_screen_reader_closing_the_program(self):
        order = []
        for _ in range(11):
            node = wait_for(lambda: a11y.focused(self.app), 5, "a focused control")
            order.append((node.get_role_name(), node.get_name()))
            self.key("Tab")
            time.sleep(0.15)
        roles = [role for role, _ in order]
        self.assertEqual(roles, ["push button", "slider", "slider", "text", "text", "combo box", "check box",
                                 "check box", "check box", "slider", "push button"],
                         f"Tab does not walk the controls in the window's order: {order}")
        self.assertEqual(order[0][1], "Zastavit")
        close = [n for n in a11y.nodes(self.app, "push button") if n.get_name() == "Zavřít program"]
        self.assertEqual(len(close), 1, "the close box has no name a screen reader can announce")
        self.assertIn("Přehrát výklad", a11y.names(self.app, "push button"))
        a11y.press(close[0])
        self.assertEqual(self.program.wait_exit(10), 0, "pressing the close box through the screen reader did not end the program")


if __name__ == "__main__":
    unittest.main(verbosity=2)
