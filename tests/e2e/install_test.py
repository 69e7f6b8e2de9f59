"""Installing the built programs: cmake --install into a staging root, and,
where cpack and dpkg-deb are at hand, the Debian package, which lintian,
where it is installed, finds nothing wrong with.

Usage: install_test.py BUILD-DIR PACKAGE-VERSION CMAKE [CPACK]
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = CMAKE = CPACK = PACKAGE_VERSION = None
PREFIX = "/usr/local"
PROGRAMS = ["gleaner", "pigeon", "pckeys"]
DOCS = "share/doc/gleaner-pigeon/"
INSTALLED = (["bin/" + p for p in PROGRAMS]
             + ["share/man/man1/%s.1.gz" % p for p in PROGRAMS]
             + [DOCS + "copyright", DOCS + "changelog.gz"])


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


class Install(unittest.TestCase):
    def setUp(self):
        self.stage = tempfile.mkdtemp(prefix="install-e2e-")

    def tearDown(self):
        shutil.rmtree(self.stage, ignore_errors=True)

    def test_programs_and_manual_pages_and_nothing_else(self):
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", PREFIX],
                       env=dict(os.environ, DESTDIR=self.stage), check=True,
                       stdout=subprocess.DEVNULL)
        root = self.stage + PREFIX
        self.assertEqual(files_under(self.stage),
                         sorted(os.path.join(PREFIX[1:], f)
                                for f in INSTALLED))
        for program in PROGRAMS:
            self.assertTrue(os.access(os.path.join(root, "bin", program),
                                      os.X_OK), program)
        page = os.path.join(root, "share/man/man1/pckeys.1.gz")
        with gzip.open(page, "rt") as f:
            self.assertTrue(f.readline().startswith(".TH PCKEYS 1 "))
        with gzip.open(os.path.join(root, DOCS + "changelog.gz"), "rt") as f:
            self.assertRegex(f.readline(),
                             r"^gleaner-pigeon \(%s\) " % PACKAGE_VERSION)
        version = subprocess.run([os.path.join(root, "bin", "gleaner"),
                                  "--version"], stdin=subprocess.DEVNULL,
                                 capture_output=True, text=True)
        self.assertEqual((version.returncode, version.stdout.split("\n")[0]),
                         (0, "gleaner 1.43"))

    def debian_package(self):
        """Makes the Debian package in the staging folder; its path."""
        if not CPACK or not shutil.which("dpkg-deb"):
            self.skipTest("no cpack or no dpkg-deb")
        subprocess.run([CPACK, "-G", "DEB", "--config",
                        os.path.join(BUILD, "CPackConfig.cmake"),
                        "-B", self.stage], check=True,
                       stdout=subprocess.DEVNULL)
        debs = [n for n in os.listdir(self.stage) if n.endswith(".deb")]
        self.assertEqual(len(debs), 1, debs)
        return os.path.join(self.stage, debs[0])

    def test_debian_package_lists_the_files_and_needs_ncurses(self):
        deb = self.debian_package()
        listing = subprocess.run(["dpkg-deb", "-c", deb], check=True,
                                 capture_output=True, text=True).stdout
        paths = sorted(line.split()[-1] for line in listing.splitlines()
                       if not line.startswith("d"))
        self.assertEqual(paths, sorted("./usr/" + f for f in INSTALLED))
        fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Version",
                                 "Depends"], check=True,
                                capture_output=True, text=True).stdout
        self.assertIn("Package: gleaner-pigeon\n", fields)
        self.assertIn("Version: %s\n" % PACKAGE_VERSION, fields)
        depends = [line for line in fields.splitlines()
                   if line.startswith("Depends:")]
        self.assertEqual(len(depends), 1, fields)
        self.assertIn("libncursesw6", depends[0])

    def test_lintian_finds_no_error_and_no_warning(self):
        if not shutil.which("lintian"):
            self.skipTest("lintian is not installed (scripts/setup.sh "
                          "installs it)")
        deb = self.debian_package()
        # Errors and warnings only; lintian's informational tags are not
        # asked for. It ends with status 0 unless it reports an error.
        result = subprocess.run(["lintian", "--fail-on", "error,warning",
                                 deb], capture_output=True, text=True)
        reported = [line for line in result.stdout.splitlines()
                    if line[:2] in ("E:", "W:")]
        self.assertEqual((result.returncode, reported), (0, []),
                         result.stdout + result.stderr)

if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    PACKAGE_VERSION = sys.argv.pop(1)
    CMAKE = sys.argv.pop(1)
    CPACK = sys.argv.pop(1) if len(sys.argv) > 1 else None
    unittest.main()
