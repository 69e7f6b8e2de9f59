"""gleaner in tmux on a fresh copy of the sample data directory: marking
with real key presses, the files it leaves for TAPCIS and for its next run,
and the colours of the marking screen on a real terminal.

Usage: gleaner_test.py PATH-OF-GLEANER
"""

import os
import shutil
import signal
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tmux_harness import TmuxSession  # noqa: E402
from pckeys_test import colour_rows  # noqa: E402

GLEANER = None
SAMPLE = os.path.join(HERE, "..", "..", "examples", "tapcis")

HEADINGS = {
    "1": "These threads contain messages addressed to you.",
    "2": "You've previously read these threads.",
    "6": "You've indicated interest in these sections:",
    "4": "You're probably interested in these threads.",
    "3": "You've previously bypassed these threads.",
    "5": "You're probably not interested in these threads.",
    "0": "I don't know anything about these threads.",
    "y": "You've already marked these threads.",
    "n": "You haven't marked these threads.",
}
NORMAL_HELP = "Select thread with up/down arrows."
# The last line of a forum prompt, shown just before it reads its key.
PROMPT_END = "Press <Esc> if you are finished marking all forums."

# tmux SGR colours of the PC attributes, as (foreground, background): 31
# white on blue, 27 light cyan on blue, 111 white on brown, 47 white on green.
HIGHLIGHT = (97, 44)
NORMAL = (96, 44)
STATUS = (97, 43)
WORD_CHOICE = (97, 42)


class SampleRun:
    """gleaner on a copy of the sample in a drive folder of its own, as the
    sample's run command sets it up."""

    def __init__(self, extra_env=None, extra_files=None):
        self.drive = tempfile.mkdtemp(prefix="gleaner-e2e-")
        self.data = os.path.join(self.drive, "TAPCIS")
        shutil.copytree(SAMPLE, self.data)
        for name, data in (extra_files or {}).items():
            with open(os.path.join(self.data, name), "wb") as f:
                f.write(data)
        env = {"DOS_DRIVES": "C=" + self.drive, "TAPPATH": "C:\\TAPCIS"}
        env.update(extra_env or {})
        self.pane = TmuxSession([GLEANER], cwd=self.data, env=env)

    def press(self, key, then):
        """Sends one key and waits until the screen shows then: gleaner drops
        keys typed ahead, so each key waits for the one before, and for
        gleaner to be reading."""
        self.pane.wait_reading()
        self.pane.send(key)
        return self.pane.wait_for(then)

    def send(self, *keys):
        """Sends keys once gleaner is reading."""
        self.pane.wait_reading()
        self.pane.send(*keys)

    def click(self, row, col):
        self.pane.wait_reading()
        self.pane.click(row, col)

    def wheel(self, row, col, up):
        self.pane.wait_reading()
        self.pane.wheel(row, col, up)

    def through_groups(self, *tags):
        """Finishes the group on the screen, then each group of tags."""
        for tag in tags:
            self.press("Right", HEADINGS[tag])
            self.pane.wait_for(" in group)")  # drawn just before the key

    def to_prompt(self, key, text):
        """Sends key and waits for a forum prompt showing text."""
        self.press(key, text)
        self.pane.wait_for(PROMPT_END)

    def lines(self, name):
        with open(os.path.join(self.data, name), "rb") as f:
            return f.read().decode("latin-1").split("\r\n")[:-1]

    def exists(self, name):
        return os.path.exists(os.path.join(self.data, name))

    def unchanged(self, name):
        with open(os.path.join(self.data, name), "rb") as now, \
                open(os.path.join(SAMPLE, name), "rb") as before:
            return now.read() == before.read()

    def close(self):
        try:
            self.pane.close()
        finally:
            shutil.rmtree(self.drive, ignore_errors=True)


def row_colours(screen, row):
    """The (foreground, background) of the first run of text on a row."""
    runs = colour_rows(screen)[row]
    return (runs[0][1], runs[0][2])


class GleanerTest(unittest.TestCase):
    def run_sample(self, extra_env=None, extra_files=None,
                   first_screen=HEADINGS["1"]):
        run = SampleRun(extra_env, extra_files)
        self.addCleanup(run.close)
        run.pane.wait_for(first_screen)
        run.pane.wait_for(" in group)")
        return run

    def test_marking_every_forum_writes_the_mark_and_history_files(self):
        run = self.run_sample()
        # PCHARD: bypass the first thread addressed to the user.
        run.press("Space", "(at 2 of 2 in group)")
        run.through_groups("2", "6", "4", "3", "5", "0")
        run.press("Down", "(at 2 of 5 in group)")
        screen = run.press("r", "(at 3 of 5 in group)")
        rows = screen.split("\n")
        self.assertEqual(rows[3][:36],
                         "    [1]  R  Power supply whine      ")
        colours = run.pane.screen(escapes=True)
        for row, want in ((0, STATUS), (1, STATUS), (2, NORMAL),
                          (4, HIGHLIGHT), (23, STATUS), (24, STATUS)):
            with self.subTest(row=row):
                self.assertEqual(row_colours(colours, row), want)
        # TRAVEL has a mark file: add to it.
        run.to_prompt("Right", "TRAVEL.MRK already exists!")
        run.press("a", HEADINGS["y"])
        run.through_groups("n", "4", "5", "0")
        # WRITERS: 24 threads that nothing is known of; read the last one.
        screen = run.press("End", "(at 24 of 24 in group)")
        self.assertIn("Style checkers", screen.split("\n")[22])
        self.assertTrue(screen.split("\n")[22].rstrip().endswith(
            "END OF GROUP"))
        run.press("R", "    [1]  R  Style checkers")
        run.send("Right")
        self.assertEqual(run.pane.wait_for_exit(), 0)
        run.pane.wait_for("Thank you for using GLEANER, Martha!")

        self.assertEqual(run.lines("PCHARD.MRK"), [
            "RT 24501 ONLY", "RT 24533 ONLY", "RT 24577 ONLY",
            "RT 24588 ONLY", "RT 24602 ONLY", "RT 24612 ONLY",
            "RT 24512 ONLY", "RT 24570 ONLY", "RT 24571 ONLY",
            "RT 24520 ONLY", "RT 24584 ONLY", "RT 24595 ONLY"])
        history = run.lines("PCHARD.GLN")
        self.assertEqual(history[0], "S  7")
        for line in ("  1best 386 motherboard?", "R 1power supply whine",
                     "R 314.4 modem init string", "  3hayes vs. clones",
                     "R 3old modem speaker question", "  5plotter pens"):
            with self.subTest(history_line=line):
                self.assertIn(line, history)
        self.assertEqual(len(history), 23)
        self.assertEqual(run.lines("TRAVEL.MRK"), [
            "RT 30131 ONLY", "RT 30112 ONLY", "RT 30147 ONLY"])
        self.assertEqual(run.lines("WRITERS.MRK"), [
            "RT 41005 ONLY", "RT 41041 ONLY", "RT 41031 ONLY",
            "RT 41038 ONLY"])
        self.assertTrue(run.unchanged("GLEANER.GLN"))

    def test_word_and_section_preferences_are_saved(self):
        run = self.run_sample()
        run.through_groups("2", "6", "4", "3", "5", "0")
        screen = run.press("g", "Global preferences:  Select word")
        colours = run.pane.screen(escapes=True)
        for row, want in ((2, WORD_CHOICE), (23, WORD_CHOICE),
                          (24, WORD_CHOICE), (3, NORMAL)):
            with self.subTest(row=row):
                self.assertEqual(row_colours(colours, row), want)
        run.press("y", 'Automatically read threads containing "mouse"')
        run.press("Enter", NORMAL_HELP)
        run.press("Down", "(at 2 of 5 in group)")
        run.press("M-s", "Press Y to pre-mark Section  1 next time GLEANER "
                  "is run.")
        run.press("y", NORMAL_HELP)
        # Mark the rest of the forum's last group "R" through its sections.
        run.press("s", "(at 4 of 5 in group)")
        run.to_prompt("Right", "TRAVEL.MRK already exists!")
        run.send("Escape")
        self.assertEqual(run.pane.wait_for_exit(), 0)

        self.assertEqual(run.lines("GLEANER.GLN"), [
            "laser", "modem", "mouse", "poetry", "roses", "", "politics",
            "sale", "wanted"])
        history = run.lines("PCHARD.GLN")
        self.assertEqual(history[:2], ["S  1", "S  7"])
        for line in ("R 1mouse on com2", "R 1power supply whine",
                     "R 1upgrading to 4 mb ram", "  5dot matrix ribbons"):
            with self.subTest(history_line=line):
                self.assertIn(line, history)
        self.assertTrue(run.unchanged("TRAVEL.MRK"))

    def test_keys_that_leave_a_forum(self):
        run = self.run_sample()
        run.to_prompt("M-n", "TRAVEL.MRK already exists!")  # skip PCHARD
        run.press("o", HEADINGS["4"])
        run.pane.wait_for(" in group)")
        run.press("M-k", "WRITERS: 28 threads")  # kill TRAVEL
        run.pane.wait_for(" in group)")
        run.to_prompt("Left", "TRAVEL.QSN has been deleted!")
        run.send("Escape")
        self.assertEqual(run.pane.wait_for_exit(), 0)

        self.assertFalse(run.exists("PCHARD.MRK"))
        self.assertTrue(run.unchanged("PCHARD.GLN"))
        self.assertFalse(run.exists("TRAVEL.MRK"))
        self.assertFalse(run.exists("TRAVEL.QSN"))
        travel = run.lines("TRAVEL.GLN")
        self.assertEqual(len(travel), 8)
        self.assertTrue(all(line.startswith(" ") for line in travel), travel)
        # Left takes the groups not yet shown with their first marks.
        self.assertEqual(run.lines("WRITERS.MRK"), [
            "RT 41005 ONLY", "RT 41041 ONLY", "RT 41031 ONLY"])

    def test_quick_ends_write_nothing(self):
        for key in ("M-c", "C-\\", "O"):
            with self.subTest(key=key):
                run = self.run_sample()
                run.press("Space", "(at 2 of 2 in group)")
                run.send(key)
                self.assertEqual(run.pane.wait_for_exit(), 0)
                self.assertEqual(run.pane.screen().strip(), "")
                self.assertEqual(sorted(os.listdir(run.data)),
                                 sorted(os.listdir(SAMPLE)))

    def test_a_terminal_too_small_waits_or_quits_as_sigterm_ends(self):
        run = self.run_sample()
        run.through_groups("2", "6", "4", "3", "5", "0")
        run.to_prompt("Right", "TRAVEL.MRK already exists!")  # PCHARD done
        run.press("a", HEADINGS["y"])
        marking = run.press("Space", "(at 2 of ")
        run.pane.tmux("resize-window", "-t", "0", "-x", "50", "-y", "15")
        run.pane.wait_for("It is 50 x 15.")
        run.pane.send("Space", "Right", "M-c")  # dropped while out of sight
        # The keys are read and dropped before the resize, even when the
        # machine is busy.
        time.sleep(1.0)
        run.pane.tmux("resize-window", "-t", "0", "-x", "80", "-y", "25")
        run.pane.wait_for(HEADINGS["y"])
        self.assertEqual(run.pane.wait_for("(at 2 of "), marking)
        run.pane.tmux("resize-window", "-t", "0", "-x", "79", "-y", "25")
        run.pane.wait_for("Press q or Ctrl-C to quit.")
        run.pane.send("q")
        self.assertEqual(run.pane.wait_for_exit(), 128 + signal.SIGTERM)
        # The forum finished before stays written; nothing of TRAVEL is.
        self.assertEqual(run.lines("PCHARD.MRK"), [
            "RT 24501 ONLY", "RT 24540 ONLY", "RT 24577 ONLY",
            "RT 24588 ONLY", "RT 24602 ONLY", "RT 24612 ONLY",
            "RT 24512 ONLY", "RT 24570 ONLY", "RT 24571 ONLY",
            "RT 24520 ONLY", "RT 24584 ONLY", "RT 24595 ONLY"])
        self.assertFalse(run.unchanged("PCHARD.GLN"))
        for name in ("TRAVEL.MRK", "TRAVEL.QSN", "GLEANER.GLN"):
            self.assertTrue(run.unchanged(name), name)
        self.assertFalse(run.exists("TRAVEL.GLN"))
        self.assertFalse(run.exists("WRITERS.MRK"))

    def test_the_mouse_moves_the_highlight_and_toggles_marks(self):
        run = self.run_sample()
        self.assertTrue(run.pane.mouse_mode())
        run.through_groups("2", "6", "4", "3", "5", "0")
        run.wheel(10, 40, up=False)
        run.pane.wait_for("(at 2 of 5 in group)")
        run.click(5, 30)
        run.pane.wait_for("(at 4 of 5 in group)")
        run.click(3, 9)  # the mark of thread 2, blank in this group
        screen = run.pane.wait_for("(at 3 of 5 in group)")
        self.assertEqual(screen.split("\n")[3][:36],
                         "    [1]  R  Power supply whine      ")
        colours = run.pane.screen(escapes=True)
        self.assertEqual(row_colours(colours, 4), HIGHLIGHT)
        self.assertEqual(row_colours(colours, 5), NORMAL)
        # Between the groups the mouse is the terminal's again.
        run.to_prompt("Right", "TRAVEL.MRK already exists!")
        self.assertFalse(run.pane.mouse_mode())
        run.send("Escape")
        self.assertEqual(run.pane.wait_for_exit(), 0)
        self.assertIn("R 1power supply whine", run.lines("PCHARD.GLN"))

    def test_no_mouse_asks_for_no_mouse(self):
        run = self.run_sample({"NO_MOUSE": "1"})
        self.assertFalse(run.pane.mouse_mode())
        run.send("M-c")
        self.assertEqual(run.pane.wait_for_exit(), 0)

    def test_help_screens_cycle_and_stay_from_group_to_group(self):
        run = self.run_sample()
        run.press("F1", "Press S to mark/unmark an entire section")
        run.press("F1", "Alt-K kills .MRK & .QSN file")
        run.through_groups("2")
        run.pane.wait_for("Alt-K kills .MRK & .QSN file")
        run.press("F1", NORMAL_HELP)

    def test_a_full_group_moves_without_lag(self):
        big = b"".join(b"%d: Subject %03d  S %d / Section\r\n   1 reply\r\n"
                       % (50000 + n, n, 1 + n // 40) for n in range(1, 301))
        # With option K the keys typed ahead are kept: all 299 count.
        run = self.run_sample({"GLEANER": "K"}, {"AAAAAA.QSN": big},
                              "(at 1 of 300 in group)")
        run.send(*(["Down"] * 299))
        screen = run.pane.wait_for("(at 300 of 300 in group)", timeout=10)
        rows = screen.split("\n")
        self.assertIn("Subject 300", rows[22])
        self.assertIn("Subject 280", rows[2])
        run.press("Home", "(at 1 of 300 in group)")
        run.press("PageDown", "(at 22 of 300 in group)")


if __name__ == "__main__":
    GLEANER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
