"""Checks the starter wheel files: the layout the program reads (five header
lines, then one line of two-digit positions per ticket, CR LF line ends), a
file name whose extension says full or abbreviated and the ticket size, and
the prize guarantee: whichever `correct` of the N numbers are drawn, some
ticket holds at least `match` of them. A full wheel must hold every ticket."""
import itertools
import pathlib
import re
import sys


def check(path):
    raw = path.read_bytes()
    if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
        return ["lines must end in CR LF"]
    lines = raw.decode("ascii").split("\r\n")[:-1]
    if len(lines) < 6 or not all(re.fullmatch(r"[0-9]+", line) for line in lines[:5]):
        return ["five numeric header lines and at least one ticket expected"]
    per_ticket, total, count, match, correct = (int(line) for line in lines[:5])
    errors = []
    tickets = []
    for number, line in enumerate(lines[5:], start=6):
        fields = [line[i:i + 2] for i in range(0, len(line), 2)]
        positions = [int(f) for f in fields if re.fullmatch(r"[0-9]{2}", f)]
        if len(line) != 2 * per_ticket or len(positions) != per_ticket \
                or len(set(positions)) != per_ticket or not all(1 <= p <= total for p in positions):
            errors.append(f"line {number}: {line!r} is not {per_ticket} different positions 01..{total:02}")
        tickets.append(frozenset(positions))
    if len(tickets) != count:
        errors.append(f"{len(tickets)} tickets, the header says {count}")

    full = match == per_ticket and correct == per_ticket
    expected_suffix = ("F" if full else "A") + f"{per_ticket:02}"
    if path.suffix[1:].upper() != expected_suffix:
        errors.append(f"the extension should be .{expected_suffix}")
    if full and set(tickets) != {frozenset(c) for c in itertools.combinations(range(1, total + 1), per_ticket)}:
        errors.append("a full wheel must hold every combination once")
    # A draw is matched in `match` numbers exactly when one of its sets of
    # `match` numbers lies on a ticket.
    held = {frozenset(s) for t in tickets for s in itertools.combinations(sorted(t), match)}
    for drawn in itertools.combinations(range(1, total + 1), correct):
        if not any(frozenset(s) in held for s in itertools.combinations(drawn, match)):
            errors.append(f"drawn positions {drawn} match fewer than {match} on every ticket")
            break
    return errors


def main():
    folder = pathlib.Path(sys.argv[1])
    wheels = sorted(p for p in folder.iterdir() if p.is_file())
    if not wheels:
        print(f"no wheel files in {folder}")
        return 1
    failed = 0
    for wheel in wheels:
        for error in check(wheel):
            print(f"{wheel.name}: {error}")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
