"""pckeys in tmux: the PC key that each terminal key becomes, the colours
and the line characters on a real terminal.

Usage: pckeys_test.py PATH-OF-PCKEYS
"""

import os
import re
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxSession  # noqa: E402

PCKEYS = None

# tmux key name -> (PC key name, scan code, ASCII code, keys held)
KEYS = [
    ("Up", "Up", 0x48, 0x00, "-"),
    ("Home", "Home", 0x47, 0x00, "-"),
    ("PageDown", "PgDn", 0x51, 0x00, "-"),
    ("F1", "F1", 0x3B, 0x00, "-"),
    ("S-F1", "Shift-F1", 0x54, 0x00, "Shift"),
    ("C-F1", "Ctrl-F1", 0x5E, 0x00, "Ctrl"),
    ("M-F1", "Alt-F1", 0x68, 0x00, "Alt"),
    ("F12", "F12", 0x86, 0x00, "-"),
    ("M-k", "Alt-K", 0x25, 0x00, "Alt"),
    ("M-1", "Alt-1", 0x78, 0x00, "Alt"),
    ("C-Left", "Ctrl-Left", 0x73, 0x00, "Ctrl"),
    ("C-End", "Ctrl-End", 0x75, 0x00, "Ctrl"),
    ("C-PageUp", "Ctrl-PgUp", 0x84, 0x00, "Ctrl"),
    ("M-Up", "Alt-Up", 0x98, 0x00, "Alt"),
    ("S-Left", "Shift-Left", 0x4B, 0x00, "Shift"),
    ("BTab", "Shift-Tab", 0x0F, 0x00, "Shift"),
    ("BSpace", "Backspace", 0x0E, 0x08, "-"),
    ("C-h", "Ctrl-Backspace", 0x0E, 0x7F, "Ctrl"),
    ("DC", "Del", 0x53, 0x00, "-"),
    ("IC", "Ins", 0x52, 0x00, "-"),
    ("Escape", "Esc", 0x01, 0x1B, "-"),
    ("Enter", "Enter", 0x1C, 0x0D, "-"),
    ("Tab", "Tab", 0x0F, 0x09, "-"),
    ("C-c", "Ctrl-C", 0x2E, 0x03, "Ctrl"),
    ("KP5", "Keypad-5", 0x4C, 0x00, "Keypad"),
    ("KP+", "Keypad-+", 0x4E, 0x2B, "Keypad"),
    ("a", "a", 0x1E, 0x61, "-"),
    ("A", "A", 0x1E, 0x41, "Shift"),
]

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def colour_rows(screen):
    """Splits a screen captured with escapes into rows of (text, foreground,
    background) runs, colours as tmux's SGR numbers. tmux writes a colour
    only where it changes, so the state carries from row to row."""
    rows, runs, fg, bg, at = [], [], None, None, 0

    def add_text(text):
        nonlocal runs
        lines = text.split("\n")
        for i, part in enumerate(lines):
            if i > 0:
                rows.append(runs)
                runs = []
            if part:
                runs.append((part, fg, bg))

    for m in SGR.finditer(screen):
        add_text(screen[at:m.start()])
        for code in m.group(1).split(";"):
            n = int(code or 0)
            if n == 0:
                fg = bg = None
            elif 30 <= n <= 37 or 90 <= n <= 97:
                fg = n
            elif 40 <= n <= 47 or 100 <= n <= 107:
                bg = n
        at = m.end()
    add_text(screen[at:])
    rows.append(runs)
    return rows


class PcKeysTest(unittest.TestCase):
    def test_terminal_keys_become_pc_keys(self):
        with TmuxSession([PCKEYS]) as s:
            s.wait_for("Press a key.")
            for number, (tmux_key, name, scan, ascii_code, held) in enumerate(
                    KEYS, start=1):
                with self.subTest(key=tmux_key):
                    s.send(tmux_key)
                    screen = s.wait_for("Press %d: " % number)
                    rows = screen.split("\n")
                    self.assertEqual(rows[2].rstrip(),
                                     "Press %d: %s" % (number, name))
                    self.assertEqual(
                        rows[3].rstrip(),
                        "  scan 0x%02X  ascii 0x%02X  held: %s"
                        % (scan, ascii_code, held))
            s.send("C-\\")
            self.assertEqual(s.wait_for_exit(), 0)

    def test_other_terminal_descriptions_and_characters(self):
        # xterm's description names most application keypad keys with
        # extended names; an upper-half character shows as itself; Alt-X
        # with Shift ends it as Alt-X does.
        with TmuxSession([PCKEYS], term="xterm-256color") as s:
            s.wait_for("Press a key.")
            cases = [("KP0", "Keypad-0  scan 0x52  ascii 0x00"),
                     ("KP8", "Keypad-8  scan 0x48  ascii 0x00"),
                     ("KP*", "Keypad-*  scan 0x37  ascii 0x2A")]
            for number, (tmux_key, expected) in enumerate(cases, start=1):
                with self.subTest(key=tmux_key):
                    s.send(tmux_key)
                    rows = s.wait_for("Press %d: " % number).split("\n")
                    name, scan = expected.split("  ", 1)
                    self.assertEqual(rows[2].rstrip(),
                                     "Press %d: %s" % (number, name))
                    self.assertTrue(rows[3].startswith("  " + scan), rows[3])
            s.type("\u00e9")
            rows = s.wait_for("Press 4: ").split("\n")
            self.assertEqual(rows[2].rstrip(), "Press 4: \u00e9")
            s.send("M-X")
            self.assertEqual(s.wait_for_exit(), 0)

    def test_colours_and_line_characters(self):
        with TmuxSession([PCKEYS]) as s:
            s.wait_for("Press a key.")
            rows = colour_rows(s.screen(escapes=True))
            # Row 18 is background 1 (blue, SGR 44): foreground 0 is black
            # (30), 4 red (31), 7 light grey (37), 8 dark grey (90), E yellow
            # (93), F white (97).
            runs = {text.strip(): (fg, bg) for text, fg, bg in rows[18]}
            expected = {"0": (30, 44), "1": (34, 44), "4": (31, 44),
                        "7": (37, 44), "8": (90, 44), "E": (93, 44),
                        "F": (97, 44)}
            for text, colours in expected.items():
                with self.subTest(foreground=text):
                    self.assertEqual(runs.get(text), colours)
            # Light grey on black is drawn as such, not in default colours.
            self.assertIn((" 7 ", 37, 40), rows[17])
            text = s.screen()
            for glyph in "─│▄▀":
                with self.subTest(glyph=glyph):
                    self.assertIn(glyph, text)
            s.send("M-x")
            self.assertEqual(s.wait_for_exit(), 0)

    def test_last_picture_stays_after_the_end(self):
        with TmuxSession([PCKEYS]) as s:
            s.wait_for("Press a key.")
            s.send("F7")
            s.wait_for("Press 1: F7")
            s.send("M-x")
            self.assertEqual(s.wait_for_exit(), 0)
            rows = s.wait_for("Press 1: F7").split("\n")
            # The picture fills all 25 rows and its cursor is out of sight,
            # so the line after it scrolls it up by one, as on the PC.
            self.assertEqual(rows[1].rstrip(), "Press 1: F7")
            self.assertEqual(rows[23][:4], "7  0")
            self.assertEqual(rows[24], "")

    def test_a_signal_ends_it_with_the_terminal_given_back(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=sig.name), TmuxSession([PCKEYS]) as s:
                s.wait_for("Press a key.")
                s.kill(sig)
                self.assertEqual(s.wait_for_exit(), 128 + sig)
                s.wait_for("Press a key.")  # the picture written back

    def test_mouse_events_are_shown_and_the_mouse_given_back(self):
        for end in ("M-x", signal.SIGTERM):
            with self.subTest(end=end), TmuxSession([PCKEYS]) as s:
                s.wait_for("The mouse is shown: button 1 and the wheel.")
                self.assertTrue(s.mouse_mode())
                s.click(5, 9)
                rows = s.wait_for("Press 1: ").split("\n")
                self.assertEqual(rows[2].rstrip(), "Press 1: Mouse button 1")
                self.assertEqual(rows[3].rstrip(), "  at row 5, column 9")
                s.wheel(12, 40, up=False)
                s.wait_for("Press 2: Mouse wheel down")
                s.wheel(0, 79, up=True)
                s.wait_for("Press 3: Mouse wheel up")
                s.send("Up")  # keys still decode with the mouse on
                rows = s.wait_for("Press 4: Up").split("\n")
                self.assertEqual(rows[4].rstrip(), "  terminal sent: KEY_UP")
                self.assertEqual(
                    [r.rstrip() for r in rows[6:9]],
                    ["  3    Mouse wheel up        row 0, column 79",
                     "  2    Mouse wheel down      row 12, column 40",
                     "  1    Mouse button 1        row 5, column 9"])
                if end == "M-x":
                    s.send(end)
                    self.assertEqual(s.wait_for_exit(), 0)
                else:
                    s.kill(end)
                    self.assertEqual(s.wait_for_exit(), 128 + end)
                self.assertFalse(s.mouse_mode())

    def test_clicks_off_the_pc_screen_are_dropped_across_resizes(self):
        with TmuxSession([PCKEYS]) as s:
            s.wait_for("Press a key.")
            s.tmux("resize-window", "-t", "0", "-x", "70", "-y", "20")
            s.wait_for("Please make the terminal at least 80 x 25.")
            s.click(3, 3)  # while the request to enlarge shows
            time.sleep(0.5)  # read before the next resize, which shows nothing
            s.tmux("resize-window", "-t", "0", "-x", "90", "-y", "30")
            s.wait_for("Press a key.")
            self.assertTrue(s.mouse_mode())
            s.click(27, 85)  # beside and below the 80 x 25 screen
            s.click(24, 79)
            rows = s.wait_for("Press 1: ").split("\n")
            self.assertEqual(rows[2].rstrip(), "Press 1: Mouse button 1")
            self.assertEqual(rows[3].rstrip(), "  at row 24, column 79")
            s.send("M-x")
            self.assertEqual(s.wait_for_exit(), 0)

    def test_a_terminal_too_small_can_be_left_or_enlarged(self):
        for key in ("q", "C-c"):
            with self.subTest(key=key), \
                    TmuxSession([PCKEYS], width=40, height=12) as s:
                rows = s.wait_for("Press q or Ctrl-C to quit.").split("\n")
                self.assertEqual(
                    [r.rstrip() for r in rows[:4]],
                    ["Please make the terminal at least", "80 x 25.",
                     "It is 40 x 12.", "Press q or Ctrl-C to quit."])
                s.send("x", "Up")  # dropped: the screen is out of sight
                time.sleep(1.0)  # read and dropped before the resize
                s.tmux("resize-window", "-t", "0", "-x", "80", "-y", "25")
                s.wait_for("Press a key.")
                s.send("F1")
                s.wait_for("Press 1: F1")
                s.tmux("resize-window", "-t", "0", "-x", "60", "-y", "20")
                s.wait_for("It is 60 x 20.")
                s.send(key)
                self.assertEqual(s.wait_for_exit(), 128 + signal.SIGTERM)
                self.assertFalse(s.mouse_mode())

    def test_no_mouse_leaves_the_mouse_to_the_terminal(self):
        with TmuxSession([PCKEYS], env={"NO_MOUSE": "1"}) as s:
            s.wait_for("The mouse is not reported.")
            self.assertFalse(s.mouse_mode())
            s.send("M-x")
            self.assertEqual(s.wait_for_exit(), 0)

    def test_without_a_known_terminal_it_says_why(self):
        with TmuxSession([PCKEYS], term="no-such-terminal") as s:
            self.assertEqual(s.wait_for_exit(), 2)
            rows = s.wait_for("pckeys:").split("\n")
            self.assertEqual(rows[0], 'pckeys: cannot use the terminal: '
                             'unknown terminal type "no-such-terminal"')


if __name__ == "__main__":
    PCKEYS = os.path.abspath(sys.argv.pop(1))
    unittest.main()
