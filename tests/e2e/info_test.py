"""What the three programs answer on their command line before they start,
run the way a script runs them: no TERM, standard input not a terminal, in
an empty directory: --help, --version and the refusal of an unknown option.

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
STATUSES = {"gleaner": ["0", "1", "2", "128+N"],
            "pigeon": ["0", "1", "2", "128+N"],
            "pckeys": ["0", "2", "128+N"]}
NO_TERMINAL = "%s: cannot use the terminal: TERM is not set\n"


class CommandLine(unittest.TestCase):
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

    @staticmethod
    def terms(lines, heading):
        """The first words of the lines of the list under heading."""
        terms = []
        for line in lines[lines.index(heading) + 1:]:
            if not line:
                break
            terms += line.split()[:1]
        return terms

    def test_version_names_the_program_and_its_licence(self):
        for name in PROGRAMS:
            with self.subTest(name):
                result = self.run_program(name, "--version")
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                lines = result.stdout.splitlines()
                self.assertEqual(lines[0], "%s %s" % (name, VERSIONS[name]))
                self.assertTrue(lines[1].startswith("Copyright (C) "), lines)
                self.assertIn("License MIT", lines[2])

    def test_help_tells_options_environment_statuses_and_manual(self):
        for name in PROGRAMS:
            with self.subTest(name):
                result = self.run_program(name, "--help")
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                lines = result.stdout.splitlines()
                self.assertTrue(lines[0].startswith("Usage: " + name), lines)
                self.assertEqual(self.terms(lines, "Exit status:"),
                                 STATUSES[name])
                self.assertEqual(self.terms(lines, "Options:")[-2:],
                                 ["--help", "--version"])
                self.assertIn("TERM", self.terms(lines, "Environment:"))
                self.assertEqual(lines[-1],
                                 "The manual page tells the rest: man " + name)
                self.assertEqual([l for l in lines if len(l) > 79], [])

    def test_unknown_options_are_refused_and_the_others_reach_the_program(self):
        refusal = "%s: unknown option '%s'; try '%s --help'\n"
        cases = [
            ("gleaner", ["--no-color"], "--no-color"),
            ("gleaner", ["--debug"], "--debug"),
            ("gleaner", ["nm", "--foo"], "--foo"),
            ("pigeon", ["--foo"], "--foo"),
            ("pigeon", ["/A", "--", "?"], "--"),
            ("pckeys", ["--foo"], "--foo"),
            ("pckeys", ["foo"], "foo"),
            # The program's own arguments: it starts and needs a terminal.
            ("gleaner", ["nm"], None),
            ("gleaner", ["/N"], None),
            ("pigeon", ["/A"], None),
            ("pigeon", ["-A"], None),
            ("pigeon", ["?"], None),
        ]
        for name, args, refused in cases:
            with self.subTest(name=name, args=args):
                result = self.run_program(name, *args)
                if refused is None:
                    expected = (2, "", NO_TERMINAL % name)
                else:
                    expected = (2, "", refusal % (name, refused, name))
                self.assertEqual((result.returncode, result.stdout,
                                  result.stderr), expected)

    def test_help_and_version_are_answered_among_other_arguments(self):
        result = self.run_program("pigeon", "/A", "--version", "?")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(result.stdout.splitlines()[0], "pigeon 1.2")


if __name__ == "__main__":
    for program in ("gleaner", "pigeon", "pckeys"):
        PROGRAMS[program] = os.path.abspath(sys.argv.pop(1))
    unittest.main()
