"""Reading EasyPlex mail as pigeon files it, for the pigeon end-to-end
tests: messages split at their "#:" lines, the "  Action!" tail dropped."""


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
