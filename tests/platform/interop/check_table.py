"""Prints a .DBF table as the python3-dbf reader sees it, as JSON.

Usage: check_table.py TABLE.DBF

Output: {"fields": [{"name", "type", "width", "decimals"}...],
         "records": [{"deleted": bool, "values": [...]}...]}
in file order, deleted records included. Dates are "YYYY-MM-DD" or null,
character fields the text as read, numbers as numbers or null, logicals
true, false or null. The tables of the program are in code page 1252.
"""
import datetime
import json
import sys

import dbf


def value(v):
    if isinstance(v, datetime.date):
        return v.isoformat()
    return v  # None, str, bool, int or float


def main():
    table = dbf.Table(sys.argv[1], codepage="cp1252")
    table.open(dbf.READ_ONLY)
    try:
        fields = []
        for name in table.field_names:
            info = table.field_info(name)
            fields.append({"name": name.upper(), "type": chr(info[0]),
                           "width": info[1], "decimals": info[2]})
        records = [{"deleted": bool(dbf.is_deleted(r)), "values": [value(v) for v in r]}
                   for r in table]
    finally:
        table.close()
    json.dump({"fields": fields, "records": records}, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
