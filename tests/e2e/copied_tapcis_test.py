"""A TAPCIS directory copied from the PC, whose PARAMS.CIS names its data
directory C:\\TAPCIS\\, run in without DOS_DRIVES or TAPPATH: under the name
TAPCIS the drive is worked out and both programs find their files; under
another name each says, after giving the terminal back, how to map C:.

Usage: copied_tapcis_test.py PATH-OF-GLEANER PATH-OF-PIGEON
"""

import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tmux_harness import TmuxSession  # noqa: E402

GLEANER = PIGEON = None
SAMPLE = os.path.join(HERE, "..", "..", "examples", "tapcis")
HINT = "drive C: is not mapped; try DOS_DRIVES='C=/path/to/drive/c'"


class CopiedTapcis(unittest.TestCase):
    def copy_as(self, name):
        home = tempfile.mkdtemp(prefix="copied-e2e-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        data = os.path.join(home, name)
        shutil.copytree(SAMPLE, data)
        return data

    def pane(self, argv, data):
        # An empty DOS_DRIVES maps nothing, whatever the caller has set.
        s = TmuxSession(argv, cwd=data, env={"DOS_DRIVES": ""})
        self.addCleanup(s.close)
        return s

    def assert_hint_below(self, s, last_line, program):
        self.assertEqual(s.wait_for_exit(), 0 if program == "gleaner" else 1)
        rows = [r.rstrip() for r in s.screen().split("\n")]
        hint = "%s: %s" % (program, HINT)
        # The hint is one line, and it comes after the program's last
        # picture, so it was written once the terminal was given back.
        self.assertIn(hint, rows)
        self.assertLess(rows.index(last_line), rows.index(hint))
        self.assertEqual(sum(r.count("DOS_DRIVES=") for r in rows), 1)

    def test_gleaner_in_a_folder_called_tapcis_finds_the_forums(self):
        data = self.copy_as("TAPCIS")
        s = self.pane([GLEANER], data)
        s.wait_for("These threads contain messages addressed to you.")
        s.wait_for(" in group)")
        s.send("M-c")
        self.assertEqual(s.wait_for_exit(), 0)

    def test_pigeon_in_a_folder_called_tapcis_files_the_mail(self):
        data = self.copy_as("tapcis")
        s = self.pane([PIGEON, "/S"], data)
        s.wait_for("Edit file name for Desmond Farrow")
        s.send("F2")
        s.wait_for("Quit PIGEON?")
        s.send("Enter")
        s.wait_for("Thanks for using PIGEON, Martha!")
        self.assertEqual(s.wait_for_exit(), 0)
        self.assertTrue(os.path.exists(os.path.join(data, "EASYMSG.PGN")))

    def test_gleaner_under_another_name_says_how_to_map_the_drive(self):
        s = self.pane([GLEANER], self.copy_as("mail-copy"))
        self.assert_hint_below(s, "forum active, and then run GLEANER again.",
                               "gleaner")

    def test_pigeon_under_another_name_says_how_to_map_the_drive(self):
        s = self.pane([PIGEON], self.copy_as("mail-copy"))
        self.assert_hint_below(s, "error 15 opening EASYPLEX.MSG",
                               "pigeon")


if __name__ == "__main__":
    GLEANER = os.path.abspath(sys.argv.pop(1))
    PIGEON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
