"""Writes written_by_python_dbf.dbf, the table the interop test reads with
our own table layer. Run it with the Debian python3-dbf reader installed:

    /usr/bin/python3 make_fixture.py

The test holds the same rows; change both together.
"""
import datetime
import os

import dbf

HERE = os.path.dirname(os.path.abspath(__file__))
PATH = os.path.join(HERE, "written_by_python_dbf.dbf")

ROWS = [
    # DRAWDATE, P1, COMMENT, WON, PAID, deleted
    (datetime.date(2003, 1, 8), "07", "first", 1234.5, True, False),
    (datetime.date(1999, 12, 31), "42", "Caf\u00e9 \u20ac", -3.25, False, False),
    (None, "", "", 0, None, False),
    (datetime.date(2059, 1, 1), "1", "gone", 99.99, True, True),
    (datetime.date(2003, 1, 8), "11", "same day", 0.5, False, False),
]


def main():
    if os.path.exists(PATH):
        os.remove(PATH)
    table = dbf.Table(PATH, "DRAWDATE D; P1 C(2); COMMENT C(20); WON N(10,2); PAID L",
                      dbf_type="db3", codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for date, p1, comment, won, paid, deleted in ROWS:
        table.append((date, p1, comment, won, paid))
        if deleted:
            dbf.delete(table[-1])
    table.close()


if __name__ == "__main__":
    main()
