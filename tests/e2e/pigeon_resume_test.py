"""pigeon ended early (SIGKILL or SIGTERM at a random point of a long
automatic run, or a full disk), then run again: the second run finishes
the first, and every message is filed exactly once.

Usage: pigeon_resume_test.py PATH-OF-PIGEON
"""

import collections
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pigeon_mail import (LongRunMail, random_delays,  # noqa: E402
                         run_automatic, split_messages, write_mail)
from tmux_harness import TmuxSession  # noqa: E402

PIGEON = None


class ResumedRun(LongRunMail):
    def setUp(self):
        self.data = tempfile.mkdtemp(prefix="pigeon-resume-")
        self.state = tempfile.mkdtemp(prefix="pigeon-state-")
        self.env = {"XDG_STATE_HOME": self.state}

    def tearDown(self):
        shutil.rmtree(self.data, ignore_errors=True)
        shutil.rmtree(self.state, ignore_errors=True)

    def write_easyplex_files(self):
        write_mail(self.files, self.data)

    def run_pigeon(self, kill=None, delay=0):
        return run_automatic(PIGEON, self.data, self.env, kill, delay)

    def check_filed_once(self):
        filed = collections.Counter()
        for name in os.listdir(self.data):
            if name.endswith(".M"):
                with open(os.path.join(self.data, name), "rb") as f:
                    filed.update(split_messages(f.read()))
        for name in self.files:
            self.assertFalse(os.path.exists(os.path.join(self.data, name)),
                             "%s is still there" % name)
        self.assertEqual(sum(filed.values()), self.MESSAGES)
        self.assertEqual(set(filed), set(self.messages))
        self.assertEqual(self.journals(), [],
                         "the journal outlived a whole run")

    def journals(self):
        # The lock of the EasyPlex directory stays for the next run.
        return [name for name in os.listdir(os.path.join(self.state, "pigeon"))
                if not name.endswith(".lock")]

    def rerun(self):
        gone = not any(os.path.exists(os.path.join(self.data, name))
                       for name in self.files)
        status, screen = self.run_pigeon()
        if gone:
            # Ended after the mail was deleted: nothing is left to do. The
            # journal stays until a run finds new mail, which it removes or
            # sets aside; here it goes by hand.
            self.assertEqual(status, 1, screen)
            self.assertIn("EASYPLEX.MSG and EASYPLEX.SAV not found", screen)
            for name in self.journals():
                os.remove(os.path.join(self.state, "pigeon", name))
        else:
            self.assertEqual(status, 0, screen)

    def end_early_then_rerun(self, sig, seed):
        for delay in random_delays(seed, 1.0):
            with self.subTest(delay=delay):
                self.tearDown()
                self.setUp()
                self.write_easyplex_files()
                status, _ = self.run_pigeon(kill=sig, delay=delay)
                self.assertIn(status, (0, 128 + sig))
                if status != 0:
                    self.rerun()
                self.check_filed_once()

    def test_sigkill_then_rerun(self):
        self.end_early_then_rerun(signal.SIGKILL, "kill")

    def test_sigterm_then_rerun(self):
        self.end_early_then_rerun(signal.SIGTERM, "term")

    def test_quit_from_a_terminal_too_small_then_rerun(self):
        self.write_easyplex_files()
        with TmuxSession([PIGEON, "/D"], cwd=self.data, env=self.env,
                         width=60, height=20) as s:
            s.wait_for("Press q or Ctrl-C to quit.")
            s.send("x", "Enter")  # dropped: the prompt is out of sight
            # Read and dropped before the resize, even on a busy machine.
            time.sleep(1.0)
            s.tmux("resize-window", "-t", "0", "-x", "80", "-y", "25")
            s.wait_for("Edit file name for Pat Kaaason [70000,1]")
            s.wait_for("  KAAASON  <Enter>")
            for name in ("Khmason [70319,1]", "Kejason [70238,1]"):
                s.send("Enter")
                s.wait_for("Edit file name for Pat " + name)
            s.tmux("resize-window", "-t", "0", "-x", "79", "-y", "25")
            s.wait_for("Press q or Ctrl-C to quit.")
            s.send("C-c")
            self.assertEqual(s.wait_for_exit(), 128 + signal.SIGTERM)
        self.assertEqual(sorted(n for n in os.listdir(self.data)
                                if n.endswith(".M")),
                         ["KAAASON.M", "KHMASON.M"])
        self.assertEqual(len(self.journals()),
                         1, "the journal keeps the place")
        status, screen = self.run_pigeon()
        self.assertEqual(status, 0, screen)
        self.check_filed_once()

    def test_full_disk_freed_before_the_rerun(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a small file system needs root")
        mount = ["mount", "-t", "tmpfs", "-o", "size=3m", "tmpfs", self.data]
        if subprocess.run(mount, stderr=subprocess.DEVNULL).returncode != 0:
            self.skipTest("a tmpfs cannot be mounted here")
        try:
            self.write_easyplex_files()
            status, screen = self.run_pigeon()
            self.assertEqual(status, 1, screen)
            self.assertIn("error 39 writing to", screen)
            subprocess.run(["mount", "-o", "remount,size=32m", self.data],
                           check=True)
            status, screen = self.run_pigeon()
            self.assertEqual(status, 0, screen)
            self.check_filed_once()
        finally:
            subprocess.run(["umount", self.data])


if __name__ == "__main__":
    PIGEON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
