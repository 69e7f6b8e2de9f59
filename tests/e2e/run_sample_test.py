"""scripts/run-sample.sh refuses to run anything but the two programs:
a usage line, status 2, and nothing set up, built or copied.

Usage: run_sample_test.py
"""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                      "scripts", "run-sample.sh")


class Refusal(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="run-sample-e2e-")

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def test_anything_but_gleaner_or_pigeon_gets_the_usage(self):
        for args in ([], ["foo"], ["pckeys"], ["--help"], ["Gleaner"]):
            with self.subTest(args=args):
                result = subprocess.run(
                    ["bash", SCRIPT] + args, cwd=self.tmp,
                    env=dict(os.environ, TMPDIR=self.tmp),
                    stdin=subprocess.DEVNULL, capture_output=True, text=True,
                    timeout=20)
                self.assertEqual(
                    (result.returncode, result.stdout, result.stderr),
                    (2, "", "usage: scripts/run-sample.sh gleaner|pigeon "
                            "[options...]\n"))
                self.assertEqual(os.listdir(self.tmp), [])


if __name__ == "__main__":
    unittest.main()
