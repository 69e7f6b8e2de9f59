"""A TAPCIS directory copied from the PC, whose PARAMS.CIS names its data
directory C:\\TAPCIS\\, run in without DOS_DRIVES or TAPPATH: under the name
TAPCIS the drive is worked out; under any other name the folder is taken
to be C:\\TAPCIS\\, and each program says so, after giving the terminal
back. A TAPPATH on a drive that nothing maps gets a hint whose setting
finds it.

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
# The headings of PCHARD's groups after the first, as the sample shows them.
PCHARD_GROUPS = ("You've previously read these threads.",
                 "You've indicated interest in these sections:",
                 "You're probably interested in these threads.",
                 "You've previously bypassed these threads.",
                 "You're probably not interested in these threads.",
                 "I don't know anything about these threads.")
GUESS = ("%s: C:\\TAPCIS was taken to be %s, where PARAMS.CIS was found; "
         "to map it elsewhere, set DOS_DRIVES='C:\\TAPCIS=/path/to/folder'")


class CopiedTapcis(unittest.TestCase):
    def copy_as(self, name):
        home = tempfile.mkdtemp(prefix="copied-e2e-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        data = os.path.join(home, name)
        shutil.copytree(SAMPLE, data)
        return data

    def pane(self, argv, data, env=None):
        # An empty DOS_DRIVES maps nothing, whatever the caller has set.
        s = TmuxSession(argv, cwd=data, env=dict({"DOS_DRIVES": ""},
                                                 **(env or {})))
        self.addCleanup(s.close)
        return s

    def quit_pigeon(self, s):
        s.send("F2")
        s.wait_for("Quit PIGEON?")
        s.send("Enter")
        self.assertEqual(s.wait_for_exit(), 0)

    def lines_after_the_end(self, s):
        """The pane's lines, each as written however it wrapped."""
        text = s.tmux("capture-pane", "-p", "-J", "-t", "0")
        return [r.rstrip() for r in text.split("\n")]

    def assert_said_below(self, s, last_line, said):
        rows = self.lines_after_the_end(s)
        # One line, after the program's last picture, so it was written
        # once the terminal was given back.
        self.assertIn(said, rows)
        self.assertLess(rows.index(last_line), rows.index(said))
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
        self.quit_pigeon(s)
        s.wait_for("Thanks for using PIGEON, Martha!")
        self.assertTrue(os.path.exists(os.path.join(data, "EASYMSG.PGN")))

    def test_gleaner_under_another_name_takes_it_for_c_tapcis(self):
        data = self.copy_as("mydata")
        s = self.pane([GLEANER], data)
        s.wait_for("These threads contain messages addressed to you.")
        # Through PCHARD's groups to the next forum, so that its mark file
        # is written in the folder.
        for then in PCHARD_GROUPS + ("TRAVEL.MRK already exists!",):
            s.wait_reading()
            s.send("Right")
            s.wait_for(then)
        s.wait_reading()
        s.send("Escape")
        self.assertEqual(s.wait_for_exit(), 0)
        self.assertTrue(os.path.exists(os.path.join(data, "PCHARD.MRK")))
        self.assert_said_below(s, "Thank you for using GLEANER, Martha!",
                               GUESS % ("gleaner", data))

    def test_pigeon_under_another_name_takes_it_for_c_tapcis(self):
        data = self.copy_as("mydata")
        os.mkdir(os.path.join(data, "Mail"))
        s = self.pane([PIGEON, "/S", "/MPATH=C:\\TAPCIS\\MAIL\\"], data)
        # OAKLEY.M lies beside, not in MAIL: she is new there.
        s.wait_for("Edit file name for Harriet Oakley")
        s.send("Enter")
        s.wait_for("Edit file name for Desmond Farrow")
        self.quit_pigeon(s)
        s.wait_for("Thanks for using PIGEON, Martha!")
        self.assertTrue(os.path.exists(os.path.join(data, "EASYMSG.PGN")))
        self.assertEqual(os.listdir(os.path.join(data, "Mail")),
                         ["OAKLEY.M"])
        self.assert_said_below(s, "  Thanks for using PIGEON, Martha!",
                               GUESS % ("pigeon", data))

    def test_a_tappath_on_an_unmapped_drive_gets_a_hint_that_works(self):
        data = self.copy_as("mydata")
        s = self.pane([PIGEON, "/S"], data, {"TAPPATH": "c:\\tapcis"})
        self.assertEqual(s.wait_for_exit(), 1)
        hint = ("pigeon: C:\\TAPCIS is not mapped; "
                "try DOS_DRIVES='C:\\TAPCIS=/path/to/tapcis'")
        self.assert_said_below(s, "error 15 opening PARAMS.CIS", hint)
        # The setting the hint names, with the folder filled in.
        env = {"TAPPATH": "c:\\tapcis", "DOS_DRIVES": "C:\\TAPCIS=" + data}
        s = self.pane([PIGEON, "/S"], data, env)
        s.wait_for("Edit file name for Desmond Farrow")
        self.quit_pigeon(s)
        s.wait_for("Thanks for using PIGEON, Martha!")
        self.assertFalse(any("DOS_DRIVES" in r
                             for r in self.lines_after_the_end(s)))


if __name__ == "__main__":
    GLEANER = os.path.abspath(sys.argv.pop(1))
    PIGEON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
