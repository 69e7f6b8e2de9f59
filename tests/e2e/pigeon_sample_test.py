"""pigeon in tmux on a fresh copy of the sample data directory, driven by
real key presses: each decision, the missing-PPN question, the misc file,
the delete question, and a quit that leaves the remainder files.

Usage: pigeon_sample_test.py PATH-OF-PIGEON
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pigeon_mail import split_messages  # noqa: E402
from tmux_harness import TmuxSession  # noqa: E402

PIGEON = None
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                      "examples", "tapcis")


class SampleRun(unittest.TestCase):
    def setUp(self):
        self.drive = tempfile.mkdtemp(prefix="pigeon-e2e-")
        self.data = os.path.join(self.drive, "TAPCIS")
        shutil.copytree(SAMPLE, self.data)
        self.env = {"DOS_DRIVES": "C=" + self.drive, "TAPPATH": "C:\\TAPCIS"}
        with open(os.path.join(SAMPLE, "EASYPLEX.MSG"), "rb") as f:
            self.received = split_messages(f.read())
        with open(os.path.join(SAMPLE, "EASYPLEX.SAV"), "rb") as f:
            self.sent = split_messages(f.read())
        with open(os.path.join(SAMPLE, "OAKLEY.M"), "rb") as f:
            self.earlier = f.read().rstrip(b"\x1a")

    def tearDown(self):
        shutil.rmtree(self.drive, ignore_errors=True)

    def read(self, name):
        with open(os.path.join(self.data, name), "rb") as f:
            return f.read()

    def by_number(self, *numbers):
        every = self.received + self.sent
        picked = []
        for n in numbers:
            prefix = b"#: %d " % n
            picked += [m for m in every if m.startswith(prefix)]
        return b"".join(picked)

    def answer(self, s, prompt, *keys):
        s.wait_for(prompt)
        s.send(*keys)

    def test_every_decision_on_the_sample_mail(self):
        with TmuxSession([PIGEON], cwd=self.data, env=self.env) as s:
            self.answer(s, "Edit file name for Desmond Farrow", "Enter")
            self.answer(s, "Edit file name for Priya Raman", "Enter")
            s.wait_for("Edit file name for Tomas Vilar")
            s.type("tomasv")
            s.send("Enter")
            self.answer(s, "Edit file name for Greta Lindqvist", "Space")
            self.answer(s, "AltK kills msg; AltP kills ALL", "Enter")
            self.answer(s, "is missing a PPN", "y")
            self.answer(s, "Edit file name for Samuel Okafor", "M-k")
            self.answer(s, "Kill this message from Samuel Okafor", "Enter")
            self.answer(s, "Edit file name for Samuel Okafor", "F10")
            self.answer(s, "Kill ALL messages to and from Samuel", "Enter")
            self.answer(s, "Edit file name for Bea Marchetti", "F4")
            self.answer(s, "Put message from Bea Marchetti", "Enter")
            for name in ("Ronald K. Pryce", "Wendell Hughes", "Ines Cardoso",
                         "Martin Szabo", "Lucy Tran"):
                self.answer(s, "Edit file name for " + name, "Enter")
            self.answer(s, "Edit file name for Mail Robot [*unknown*]", "Enter")
            screen = s.wait_for("Delete EASYPLEX.MSG and EASYPLEX.SAV?")
            self.assertIn("*unknown*    Mail Robot", screen)
            self.assertIn("Killed:    2 msgs   1 PPN", screen)
            s.send("y")
            s.wait_for("Thanks for using PIGEON, Martha!")
            self.assertEqual(s.wait_for_exit(), 0)

        self.assertEqual(self.read("OAKLEY.M"),
                         self.earlier + self.by_number(101, 201))
        self.assertEqual(self.read("FARROW.M"), self.by_number(102, 103, 202))
        self.assertEqual(self.read("RAMAN.M"), self.by_number(104, 203))
        self.assertEqual(self.read("TOMASV.M"), self.by_number(105, 116, 208))
        self.assertEqual(self.read("LINDQVIS.M"), self.by_number(106, 107))
        self.assertEqual(self.read("MISC.M"), self.by_number(109, 205))
        self.assertEqual(self.read("PRYCE.M"), self.by_number(110))
        hughes = self.read("HUGHES.M")
        self.assertEqual(hughes, self.by_number(111))
        self.assertNotIn(b"Action!", hughes)
        self.assertEqual(self.read("ROBOT.M"), self.by_number(115))
        for gone in ("OKAFOR.M", "EASYPLEX.MSG", "EASYPLEX.SAV", "PIGEON.TMP"):
            self.assertFalse(os.path.exists(os.path.join(self.data, gone)),
                             gone)

    def test_quit_keeps_the_rest_in_remainder_files(self):
        with TmuxSession([PIGEON, "/S"], cwd=self.data, env=self.env) as s:
            self.answer(s, "Edit file name for Desmond Farrow", "M-s")
            self.answer(s, "stop on next one?", "Enter")
            self.answer(s, "Save this message from Desmond Farrow", "M-v")
            screen = s.wait_for("OAKLEY.M       2 messages")
            self.assertIn("FARROW.M       1 message", screen)
            s.send("Enter")
            self.answer(s, "Edit file name for Priya Raman", "F2")
            self.answer(s, "Quit PIGEON?", "Enter")
            s.wait_for("Thanks for using PIGEON, Martha!")
            self.assertEqual(s.wait_for_exit(), 0)

        # With /S both EasyPlex files stay; the remainders hold the
        # messages not processed: Priya's, pending when the user quit, and
        # the rest of each file as it stands.
        with open(os.path.join(SAMPLE, "EASYPLEX.MSG"), "rb") as f:
            msg = f.read()
        with open(os.path.join(SAMPLE, "EASYPLEX.SAV"), "rb") as f:
            sav = f.read()
        self.assertEqual(self.read("EASYPLEX.MSG"), msg)
        self.assertEqual(self.read("EASYPLEX.SAV"), sav)
        self.assertEqual(self.read("FARROW.M"), self.by_number(102, 103))
        self.assertEqual(self.read("EASYMSG.PGN"),
                         b"\r\n" + msg[msg.index(b"#: 104 "):])
        self.assertEqual(self.read("EASYSAV.PGN"),
                         b"\r\n" + sav[sav.index(b"#: 202 "):])


if __name__ == "__main__":
    PIGEON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
