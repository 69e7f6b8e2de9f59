"""pigeon in tmux killed at a random point of a long automatic run (SIGTERM,
then SIGKILL): the EasyPlex files are either whole or gone with every one
of their messages filed, and the message files hold whole messages only.

Usage: pigeon_signals_test.py PATH-OF-PIGEON
"""

import os
import random
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pigeon_mail import (is_whole_messages, report_message,  # noqa: E402
                         split_messages)
from tmux_harness import TmuxSession  # noqa: E402

PIGEON = None
MESSAGES = 4000
CORRESPONDENTS = 400
TRIES = 3


class KilledRun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        received, sent = [], []
        for k in range(MESSAGES):
            (sent if k % 3 == 0 else received).append(
                report_message(k, k * 7919 % CORRESPONDENTS))
        cls.files = {"EASYPLEX.MSG": b"".join(received),
                     "EASYPLEX.SAV": b"".join(sent)}
        cls.messages = received + sent

    def run_and_kill(self, sig, delay):
        data = tempfile.mkdtemp(prefix="pigeon-kill-")
        try:
            for name, content in self.files.items():
                with open(os.path.join(data, name), "wb") as f:
                    f.write(content)
            pid_file = os.path.join(data, "..", os.path.basename(data) + ".pid")
            argv = ["sh", "-c", 'echo $$ > "$0"; exec "$@"', pid_file, PIGEON,
                    "/A", "/D"]
            with TmuxSession(argv, cwd=data) as s:
                deadline = time.monotonic() + 5
                while not os.path.exists(pid_file):
                    self.assertLess(time.monotonic(), deadline)
                    time.sleep(0.01)
                time.sleep(delay)
                with open(pid_file) as f:
                    pid = int(f.read())
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass  # the run was over already
                status = s.wait_for_exit(timeout=60)
            os.remove(pid_file)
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
        rng = random.Random(os.environ.get("PIGEON_KILL_SEED", seed))
        for _ in range(TRIES):
            delay = rng.uniform(0.05, 1.5)
            with self.subTest(delay=delay):
                self.run_and_kill(sig, delay)

    def test_sigterm_at_a_random_point(self):
        self.kill_at_random_points(signal.SIGTERM, "term")

    def test_sigkill_at_a_random_point(self):
        self.kill_at_random_points(signal.SIGKILL, "kill")


if __name__ == "__main__":
    PIGEON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
