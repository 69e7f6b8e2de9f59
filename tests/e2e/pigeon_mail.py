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
