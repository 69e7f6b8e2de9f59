"""EasyPlex mail for the pigeon end-to-end tests: generated mail, read back
as pigeon files it (messages split at their "#:" lines, the "  Action!"
tail dropped), the mail of a long run written into a data directory, and
an automatic run that a signal may end early at a random moment."""

import os
import random
import time
import unittest

from tmux_harness import TmuxSession


def split_messages(data):
    """The messages of an EasyPlex file (bytes), each as pigeon writes it."""
    messages = []
    current = None
    keep = True
    for line in data.splitlines(keepends=True):
        if line.startswith(b"#:"):
            if current is not None:
                messages.append(current)
            current, keep = b"", True
        elif current is None:
            continue
        if line[:1] == b"\xff" or line[:9].lower() == b"  action!":
            keep = False
        if keep:
            current += line
    if current is not None:
        messages.append(current)
    return messages


def is_whole_messages(data, messages):
    """True when data is nothing but whole messages of the list."""
    known = set(messages)
    rest = data
    while rest:
        for m in known:
            if rest.startswith(m):
                rest = rest[len(m):]
                break
        else:
            return False
    return True


def last_name(i):
    """A correspondent's last name with four letters of its own, so that no
    search for an earlier file matches another's."""
    letters = ""
    for _ in range(3):
        letters += chr(ord("a") + i % 26)
        i //= 26
    return "K" + letters + "son"


def report_message(k, who):
    """Message k (a unique number) from correspondent who, as bytes."""
    day, hour, minute = k // 1440 % 28 + 1, k // 60 % 24, k % 60
    lines = ["#: %d S1/Mail" % (10000 + k),
             " %02d-Mar-92 %02d:%02d" % (day, hour, minute),
             "Sb: Report %d" % k,
             "Fm: Pat %s %d,1" % (last_name(who), 70000 + who),
             "To: Martha Ellison 70000,100", ""]
    lines += ["Line %d of report %d, with some words to fill it." % (n, k)
              for n in range(8)]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def generated_mail(messages, correspondents):
    """EasyPlex files of messages reports spread over correspondents (every
    third one sent), as {name: bytes}, and the list of every message."""
    received, sent = [], []
    for k in range(messages):
        (sent if k % 3 == 0 else received).append(
            report_message(k, k * 7919 % correspondents))
    files = {"EASYPLEX.MSG": b"".join(received),
             "EASYPLEX.SAV": b"".join(sent)}
    return files, received + sent


def write_mail(files, data):
    """Writes the EasyPlex files {name: bytes} into the folder data."""
    for name, content in files.items():
        with open(os.path.join(data, name), "wb") as f:
            f.write(content)


class LongRunMail(unittest.TestCase):
    """Tests on mail long enough that a signal sent at a random moment finds
    the automatic run in its middle; generated once per class."""
    MESSAGES = 4000
    CORRESPONDENTS = 400

    @classmethod
    def setUpClass(cls):
        cls.files, cls.messages = generated_mail(cls.MESSAGES,
                                                 cls.CORRESPONDENTS)


def random_delays(seed, longest, tries=3):
    """The seconds after which to end each of tries runs, between 0.05 and
    longest; PIGEON_KILL_SEED, when set, replaces seed to repeat a failure."""
    rng = random.Random(os.environ.get("PIGEON_KILL_SEED", seed))
    return [rng.uniform(0.05, longest) for _ in range(tries)]


def run_automatic(pigeon, data, env=None, kill=None, delay=0):
    """Runs pigeon /A /D in data to its end, or sends it signal kill after
    delay seconds; returns its exit status and last screen."""
    pid_file = os.path.join(os.path.dirname(data),
                            os.path.basename(data) + ".pid")
    argv = ["sh", "-c", 'echo $$ > "$0"; exec "$@"', pid_file, pigeon,
            "/A", "/D"]
    with TmuxSession(argv, cwd=data, env=env) as s:
        deadline = time.monotonic() + 5
        while not os.path.exists(pid_file):
            if time.monotonic() > deadline:
                raise AssertionError("pigeon did not start within 5 s")
            time.sleep(0.01)
        if kill is not None:
            time.sleep(delay)
            with open(pid_file) as f:
                pid = int(f.read())
            try:
                os.kill(pid, kill)
            except ProcessLookupError:
                pass  # the run was over already
        status = s.wait_for_exit(timeout=60)
        screen = s.screen()
    os.remove(pid_file)
    return status, screen
