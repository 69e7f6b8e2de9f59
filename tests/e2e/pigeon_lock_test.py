"""Two pigeon runs on one EasyPlex directory, in two terminals: while the
first waits at a question, the second (through a link to the directory)
ends at once with status 1 and touches nothing; the first then files the
mail as if it had been alone.

Usage: pigeon_lock_test.py PATH-OF-PIGEON
"""

import collections
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pigeon_mail import (generated_mail, split_messages,  # noqa: E402
                         write_mail)
from tmux_harness import TmuxSession  # noqa: E402

PIGEON = None


def tree(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


class TwoRuns(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="pigeon-lock-")
        self.data = os.path.join(self.top, "data")
        os.mkdir(self.data)
        os.symlink(self.data, os.path.join(self.top, "link"))
        self.env = {"XDG_STATE_HOME": os.path.join(self.top, "state")}
        self.files, self.messages = generated_mail(30, 3)
        write_mail(self.files, self.data)

    def tearDown(self):
        shutil.rmtree(self.top, ignore_errors=True)

    def test_a_second_run_waits_for_nothing_and_touches_nothing(self):
        with TmuxSession([PIGEON, "/D"], cwd=self.data, env=self.env) as first:
            # The first run asks for the first correspondent's file name.
            first.wait_for("Edit file name for")
            first.wait_reading()
            before = tree(self.data)
            with TmuxSession([PIGEON, "/A", "/D"],
                             cwd=os.path.join(self.top, "link"),
                             env=self.env) as second:
                self.assertEqual(second.wait_for_exit(), 1)
                self.assertIn("is in use by another pigeon run",
                              second.screen())
            self.assertEqual(tree(self.data), before)
            # The first goes on alone: Enter saves each correspondent's
            # mail, and /D deletes the EasyPlex files at the end.
            for _ in range(3):
                first.wait_for("Edit file name for")
                first.wait_reading()
                first.send("Enter")
            self.assertEqual(first.wait_for_exit(), 0, first.screen())
        filed = collections.Counter()
        for name in os.listdir(self.data):
            if name.endswith(".M"):
                with open(os.path.join(self.data, name), "rb") as f:
                    filed.update(split_messages(f.read()))
        self.assertEqual(sum(filed.values()), len(self.messages))
        self.assertEqual(set(filed), set(self.messages))


if __name__ == "__main__":
    PIGEON = sys.argv.pop(1)
    unittest.main()
