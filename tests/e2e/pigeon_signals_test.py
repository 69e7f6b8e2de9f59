"""pigeon in tmux killed at a random point of a long automatic run (SIGTERM,
then SIGKILL): the EasyPlex files are either whole or gone with every one
of their messages filed, and the message files hold whole messages only.

Usage: pigeon_signals_test.py PATH-OF-PIGEON
"""

import os
import shutil
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pigeon_mail import (LongRunMail, is_whole_messages,  # noqa: E402
                         random_delays, run_automatic, split_messages,
                         write_mail)

PIGEON = None


class KilledRun(LongRunMail):
    def run_and_kill(self, sig, delay):
        data = tempfile.mkdtemp(prefix="pigeon-kill-")
        try:
            write_mail(self.files, data)
            status, _ = run_automatic(PIGEON, data, kill=sig, delay=delay)
            self.assertIn(status, (0, 128 + sig))
            self.check_nothing_lost(data, status == 0)
            if sig == signal.SIGTERM:
                self.assertFalse(os.path.exists(os.path.join(data,
                                                             "PIGEON.TMP")))
        finally:
            shutil.rmtree(data, ignore_errors=True)

    def check_nothing_lost(self, data, finished):
        filed = b""
        for name in sorted(os.listdir(data)):
            if name.endswith(".M"):
                with open(os.path.join(data, name), "rb") as f:
                    content = f.read()
                self.assertTrue(is_whole_messages(content, self.messages),
                                "%s holds part of a message" % name)
                filed += content
        for name, original in self.files.items():
            path = os.path.join(data, name)
            if os.path.exists(path):
                self.assertFalse(finished, "%s is still there" % name)
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), original,
                                     "%s was changed" % name)
            else:
                for m in split_messages(original):
                    self.assertIn(m, filed, "a message of %s is lost" % name)

    def kill_at_random_points(self, sig, seed):
        for delay in random_delays(seed, 1.5):
            with self.subTest(delay=delay):
                self.run_and_kill(sig, delay)

    def test_sigterm_at_a_random_point(self):
        self.kill_at_random_points(signal.SIGTERM, "term")

    def test_sigkill_at_a_random_point(self):
        self.kill_at_random_points(signal.SIGKILL, "kill")


if __name__ == "__main__":
    PIGEON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
