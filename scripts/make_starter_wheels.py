#!/usr/bin/env python3
"""Writes starter wheel files into starter/wheels.

  make_starter_wheels.py full PER TOTAL       every combination: FULLnn.Fpp
  make_starter_wheels.py cover PER TOTAL MATCH TICKETS [SEED]
      searches (simulated annealing) for TICKETS tickets of PER positions
      such that every MATCH of the TOTAL positions share a ticket, and writes
      COVERnn.App with the guarantee MATCH if MATCH.
  make_starter_wheels.py generated CLI [SECONDS]
      runs CLI (tallyvane-cli) `wheel generate` for the common guarantees of
      5- and 6-number games over 8 to 20 numbers and writes each wheel of 2
      to 500 tickets as Wnn-MIFC.App (nn numbers, MATCH if CORRECT).

Check the result with tests/install/check_wheels.py.

W20-3IF3.A06 (3 if 3 of 20, six a ticket) has 70 tickets, one fewer than
the 71 the La Jolla Covering Repository lists for C(20,6,3); checked again
by check_wheels.py on 2026-12-14. Keep it if a new run gives more."""
import itertools
import math
import pathlib
import random
import subprocess
import sys
import tempfile

WHEELS = pathlib.Path(__file__).resolve().parent.parent / "starter" / "wheels"


def write(name, per, total, match, correct, tickets):
    lines = [str(per), str(total), str(len(tickets)), str(match), str(correct)]
    lines += ["".join(f"{p:02}" for p in sorted(t)) for t in tickets]
    (WHEELS / name).write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))
    print(f"wrote {name}: {len(tickets)} tickets")


def full(per, total):
    tickets = list(itertools.combinations(range(1, total + 1), per))
    write(f"FULL{total:02}.F{per:02}", per, total, per, per, tickets)


def cover(per, total, match, count, seed=1):
    rng = random.Random(seed)
    targets = [frozenset(c) for c in itertools.combinations(range(1, total + 1), match)]
    index = {t: i for i, t in enumerate(targets)}

    def covered_by(block):
        return [index[frozenset(c)] for c in itertools.combinations(sorted(block), match)]

    blocks = [frozenset(rng.sample(range(1, total + 1), per)) for _ in range(count)]
    hits = [0] * len(targets)
    for b in blocks:
        for i in covered_by(b):
            hits[i] += 1
    uncovered = sum(1 for h in hits if h == 0)
    temperature = 1.0
    for step in range(2_000_000):
        if uncovered == 0:
            break
        k = rng.randrange(count)
        old = blocks[k]
        out = rng.choice(sorted(old))
        into = rng.choice([p for p in range(1, total + 1) if p not in old])
        new = (old - {out}) | {into}
        lost = [i for i in covered_by(old)]
        gained = covered_by(new)
        for i in lost:
            hits[i] -= 1
        for i in gained:
            hits[i] += 1
        after = sum(1 for h in hits if h == 0)
        delta = after - uncovered
        if delta <= 0 or rng.random() < math.exp(-delta / temperature):
            blocks[k] = new
            uncovered = after
        else:
            for i in gained:
                hits[i] -= 1
            for i in lost:
                hits[i] += 1
        temperature = max(0.05, temperature * 0.99999)
    if uncovered:
        sys.exit(f"no cover with {count} tickets found ({uncovered} left uncovered)")
    write(f"COVER{total:02}.A{per:02}", per, total, match, match, sorted(sorted(b) for b in blocks))


# The totals of numbers played, and (numbers per ticket, match, correct,
# totals) of the usual guarantees; 5 if 5 and 5 if 6 only over few numbers,
# where they stay playable.
TOTALS = (8, 9, 10, 12, 14, 16, 18, 20)
FEW = (8, 9, 10, 12)
GENERATED = [
    (5, 3, 3, TOTALS), (5, 4, 4, TOTALS), (5, 3, 4, TOTALS), (5, 3, 5, TOTALS), (5, 4, 5, TOTALS),
    (6, 3, 3, TOTALS), (6, 4, 4, TOTALS), (6, 5, 5, FEW), (6, 3, 6, TOTALS), (6, 4, 5, TOTALS),
    (6, 4, 6, TOTALS), (6, 5, 6, FEW),
]


def generated(cli, seconds="5"):
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "wheel"
        for per, match, correct, totals in GENERATED:
            for total in totals:
                subprocess.run([cli, "wheel", "generate", "--size", str(per), "--numbers", str(total),
                                "--match", str(match), "--correct", str(correct), "--seconds", seconds,
                                "--seed", "1", "--out", str(out)], check=True, stdout=subprocess.DEVNULL)
                count = int(out.read_bytes().split(b"\r\n")[2])
                name = f"W{total:02}-{match}IF{correct}.A{per:02}"
                if not 2 <= count <= 500:
                    print(f"skipped {name}: {count} tickets")
                    continue
                (WHEELS / name).write_bytes(out.read_bytes())
                print(f"wrote {name}: {count} tickets")


if __name__ == "__main__":
    kind, *numbers = sys.argv[1:]
    if kind == "full":
        full(*[int(n) for n in numbers])
    elif kind == "cover":
        cover(*[int(n) for n in numbers])
    elif kind == "generated":
        generated(*sys.argv[2:])
    else:
        sys.exit(__doc__)
