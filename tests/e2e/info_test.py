"""--help and --version of the three programs, run the way a script runs
them: no TERM, standard input not a terminal, in an empty directory.

Usage: info_test.py PATH-OF-GLEANER PATH-OF-PIGEON PATH-OF-PCKEYS
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAMS = {}
VERSIONS = {"gleaner": "1.43", "pigeon": "1.2", "pckeys": "1.0"}


class HelpAndVersion(unittest.TestCase):
    def setUp(self):
        self.cwd = tempfile.mkdtemp(prefix="info-e2e-")

    def tearDown(self):
        shutil.rmtree(self.cwd, ignore_errors=True)

    def run_program(self, name, *args):
        env = {k: v for k, v in os.environ.items() if k != "TERM"}
        # Options that would change what the programs do, if read.
        env.update(GLEANER="?", PIGEON="/Q", TAPPATH="C:\\NOWHERE")
        result = subprocess.run([PROGRAMS[name]] + list(args), cwd=self.cwd,
                                env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=20)
        self.assertEqual(os.listdir(self.cwd), [], "no file is made")
        return result

    def test_each_answers_on_standard_output_and_ends_with_0(self):
        for name in PROGRAMS:
            with self.subTest(name):
                version = self.run_program(name, "--version")
                self.assertEqual((version.returncode, version.stdout,
                                  version.stderr),
                                 (0, "%s %s\n" % (name, VERSIONS[name]), ""))
                helped = self.run_program(name, "--help")
                self.assertEqual((helped.returncode, helped.stderr), (0, ""))
                lines = helped.stdout.splitlines()
                self.assertTrue(lines[0].startswith("Usage: " + name), lines)
                self.assertIn("  --version  show the version and exit", lines)
                self.assertEqual(lines[-1],
                                 "The manual page tells the rest: man " + name)

    def test_with_another_argument_the_terminal_is_needed(self):
        result = self.run_program("pigeon", "--version", "/A")
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (2, "", "pigeon: cannot use the terminal: "
                                 "TERM is not set\n"))


if __name__ == "__main__":
    for program in ("gleaner", "pigeon", "pckeys"):
        PROGRAMS[program] = os.path.abspath(sys.argv.pop(1))
    unittest.main()
