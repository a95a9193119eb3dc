"""On a screen with twice the pixel density (QT_SCALE_FACTOR=2) the window keeps its layout at double
size and the drawing area is rendered at the full device resolution, not enlarged from 570 x 570."""

import sys
import unittest

from harness import Program, Screenshot, Xvfb, wait_for

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/tavelin"
W, H = 2400, 1600
LEFT, TOP = (W - 1600) // 2, (H - 1200) // 2
WINDOW_COLOUR = (247, 247, 239)


class DoubledScreen(unittest.TestCase):
    def setUp(self):
        self.xvfb = Xvfb(W, H)
        self.program = Program(EXECUTABLE, self.xvfb, QT_SCALE_FACTOR="2")

    def tearDown(self):
        self.program.stop()
        self.xvfb.stop()

    def test_layout_doubles_and_the_drawing_stays_sharp(self):
        shot = wait_for(lambda: (lambda s: s if s.pixel(LEFT + 4, TOP + 600) == WINDOW_COLOUR else None)(
            Screenshot(self.xvfb.display)), 20, "the doubled main window")
        self.assertEqual(shot.pixel(LEFT - 1, TOP + 600), (0, 0, 0), "the window is larger than 1600 x 1200")
        self.assertEqual(shot.pixel(LEFT + 1600, TOP + 600), (0, 0, 0), "the window is larger than 1600 x 1200")
        # The axes cross at the origin, (216 + 284, 24 + 268) in the window's own coordinates.
        ox, oy = LEFT + 2 * (216 + 284), TOP + 2 * (24 + 268)
        self.assertEqual(shot.pixel(ox - 200, oy), (0, 0, 0), "the horizontal axis is not where the layout puts it")
        self.assertEqual(shot.pixel(ox, oy - 200), (0, 0, 0), "the vertical axis is not where the layout puts it")
        # An enlarged 570 x 570 picture is made of uniform 2 x 2 blocks; a picture drawn at the device
        # resolution has antialiased edges that vary within a block. Look along the red orbit, away from
        # the axes, their labels and the moving markers.
        def filled(x, y):
            colour = shot.pixel(x, y)
            return colour in ((255, 0, 0), (0, 0, 255)) and all(
                shot.pixel(x + dx, y + dy) == colour for dx, dy in ((8, 0), (-8, 0), (0, 8), (0, -8)))
        markers = [(x, y) for y in range(oy - 2 * 100, oy + 2 * 100, 2) for x in range(ox - 2 * 100, ox + 2 * 100, 2)
                   if filled(x, y)]
        mixed = 0
        for by in range(oy - 2 * 90, oy + 2 * 90, 2):
            for bx in range(ox - 2 * 90, ox + 2 * 90, 2):
                dx, dy = bx - ox, by - oy
                if not (2 * 76 <= (dx * dx + dy * dy) ** 0.5 <= 2 * 84) or abs(dx) < 2 * 30 or abs(dy) < 2 * 30:
                    continue
                if any(abs(bx - mx) < 2 * 16 and abs(by - my) < 2 * 16 for mx, my in markers):
                    continue
                block = {shot.pixel(bx, by), shot.pixel(bx + 1, by), shot.pixel(bx, by + 1), shot.pixel(bx + 1, by + 1)}
                mixed += len(block) > 1
        self.assertGreater(mixed, 20, "the drawing area looks enlarged from 570 x 570 pixels, not drawn sharp")


if __name__ == "__main__":
    unittest.main(verbosity=2)
