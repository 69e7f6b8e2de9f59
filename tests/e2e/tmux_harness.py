"""Drives a built program in a detached tmux session of 80 x 25.

Each session runs on a tmux server of its own (tmux -L with a unique socket
name and its socket in a folder of its own), so tests can run in parallel.
The pane's shell stays after the program ends, so the program's last
picture and its exit status can be read.

    with TmuxSession([program], cwd=data_dir) as s:
        s.wait_for("Press a key.")
        s.send("F1")
        s.wait_for("Press 1: F1")
        s.send("M-x")
        assert s.wait_for_exit() == 0

A program that asks for the mouse gets clicks and wheel notches by
s.click(row, col) and s.wheel(row, col, up): tmux has no mouse of its own
here, so they are written into the pane as the terminal would report them.
"""

import glob
import os
import shutil
import subprocess
import tempfile
import time
import uuid

WIDTH = 80
HEIGHT = 25


class HarnessError(AssertionError):
    """A wait that timed out, or a sanitizer report; carries the screen."""


class TmuxSession:
    def __init__(self, argv, cwd=None, env=None, term="tmux-256color",
                 width=WIDTH, height=HEIGHT):
        self.socket = "e2e-%d-%s" % (os.getpid(), uuid.uuid4().hex[:8])
        self.workdir = tempfile.mkdtemp(prefix="e2e-tmux-")
        self.sanitizer_log = os.path.join(self.workdir, "sanitizer")
        config = os.path.join(self.workdir, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\n"
                    "set -g default-terminal %s\n" % term)
        pane_env = {
            "TERM": term,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "NO_COLOR": "",  # colours unless a test asks otherwise
            "ASAN_OPTIONS": "log_path=%s:detect_leaks=1" % self.sanitizer_log,
            "UBSAN_OPTIONS": "log_path=%s:print_stacktrace=1"
                             % self.sanitizer_log,
            # State the programs keep between runs stays in this folder of its own.
            "XDG_STATE_HOME": os.path.join(self.workdir, "state"),
        }
        lsan = os.environ.get("LSAN_OPTIONS")
        if lsan:
            pane_env["LSAN_OPTIONS"] = lsan
        pane_env.update(env or {})
        command = ["new-session", "-d", "-x", str(width), "-y", str(height)]
        for name, value in pane_env.items():
            command += ["-e", "%s=%s" % (name, value)]
        if cwd:
            command += ["-c", cwd]
        # After the program the shell notes its status and stays, so that
        # the pane shows exactly what the program left on it (a dead pane
        # would scroll it up for its notice).
        self.status_file = os.path.join(self.workdir, "status")
        command.append('sh -c \'"$@"; echo $? > %s; exec sleep 3600\' sh %s'
                       % (_quote(self.status_file),
                          " ".join(_quote(a) for a in argv)))
        self._tmux_config = config
        self.tmux(*command)

    def _tmux_env(self):
        # The server's socket lives in the session's own folder, so it goes
        # with it.
        return dict(os.environ, TMUX_TMPDIR=self.workdir)

    def tmux(self, *args):
        result = subprocess.run(
            ["tmux", "-L", self.socket, "-f", self._tmux_config] + list(args),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            env=self._tmux_env(), check=False)
        if result.returncode != 0:
            raise HarnessError("tmux %s failed: %s" % (args[0], result.stderr))
        return result.stdout

    def send(self, *keys):
        """Sends tmux key names ("Enter", "F1", "M-k", "C-Left")."""
        self.tmux("send-keys", "-t", "0", *keys)

    def type(self, text):
        """Types the text literally."""
        self.tmux("send-keys", "-t", "0", "-l", text)

    def click(self, row, col):
        """Button 1 pressed and released over the cell (row, col from 0),
        as a terminal in mouse mode reports it (X10 encoding)."""
        self._mouse_report(0, row, col)
        self._mouse_report(3, row, col)

    def wheel(self, row, col, up):
        """One notch of the wheel over the cell."""
        self._mouse_report(64 if up else 65, row, col)

    def _mouse_report(self, button, row, col):
        self.type("\x1b[M" + chr(32 + button) + chr(33 + col)
                  + chr(33 + row))

    def mouse_mode(self):
        """Whether the program has asked the terminal to report the
        mouse."""
        return self.tmux("display-message", "-p", "-t", "0",
                         "#{mouse_any_flag}").strip() == "1"

    def screen(self, escapes=False):
        """The pane's 25 rows; with escapes, its colours as SGR sequences."""
        args = ["capture-pane", "-p", "-t", "0"]
        if escapes:
            args.append("-e")
        return self.tmux(*args)

    def row(self, n):
        return self.screen().split("\n")[n]

    def wait_for(self, text, timeout=5.0):
        """Waits until the screen shows text; returns the screen."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if text in screen:
                return screen
            if time.monotonic() > deadline:
                raise HarnessError("the screen did not show %r within %.1f s;"
                                   " it shows:\n%s" % (text, timeout, screen))
            time.sleep(0.05)

    def wait_reading(self, timeout=3.0):
        """Waits until the program shows its cursor, as the programs do
        only while they wait for a key, after dropping keys typed ahead; a
        key sent before that may be dropped. Returns quietly after timeout,
        for a wait whose cursor is hidden."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            flag = self.tmux("display-message", "-p", "-t", "0",
                             "#{cursor_flag}").strip()
            if flag == "1":
                return True
            time.sleep(0.02)
        return False

    def exit_status(self):
        """The program's exit status, or None while it runs."""
        try:
            with open(self.status_file) as f:
                text = f.read().strip()
        except FileNotFoundError:
            return None
        return int(text) if text else None

    def wait_for_exit(self, timeout=5.0):
        """Waits until the program has ended; returns its exit status."""
        deadline = time.monotonic() + timeout
        while self.exit_status() is None:
            if time.monotonic() > deadline:
                raise HarnessError("the program did not end within %.1f s;"
                                   " the screen:\n%s" % (timeout,
                                                        self.screen()))
            time.sleep(0.05)
        return self.exit_status()

    def program_pid(self):
        """The process id of the program (the pane's shell's child)."""
        shell = self.tmux("display-message", "-p", "-t", "0",
                          "#{pane_pid}").strip()
        with open("/proc/%s/task/%s/children" % (shell, shell)) as f:
            children = f.read().split()
        if not children:
            raise HarnessError("the program is not running")
        return int(children[0])

    def kill(self, sig):
        os.kill(self.program_pid(), sig)

    def sanitizer_reports(self):
        reports = []
        for path in sorted(glob.glob(self.sanitizer_log + "*")):
            with open(path, errors="replace") as f:
                reports.append(f.read())
        return reports

    def close(self):
        try:
            subprocess.run(["tmux", "-L", self.socket, "kill-server"],
                           stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, env=self._tmux_env(),
                           check=False)
        finally:
            reports = self.sanitizer_reports()
            shutil.rmtree(self.workdir, ignore_errors=True)
        if reports:
            raise HarnessError("sanitizer reports:\n" + "\n".join(reports))

    def __enter__(self):
        return self

    def __exit__(self, exc_type, exc, tb):
        try:
            self.close()
        except HarnessError:
            if exc_type is None:
                raise
        return False


def _quote(arg):
    if arg and all(c.isalnum() or c in "-_./=:," for c in arg):
        return arg
    return "'" + arg.replace("'", "'\\''") + "'"
