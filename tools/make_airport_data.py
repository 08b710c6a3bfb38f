#!/usr/bin/env python3
"""Makes the program's airport database from the illustrative data set in tools/airport_data/.

Writes data/Rzqkp1.hlp (airports) and data/Rzqkp2.hlp (runways), coded with the character-code
offset `DataCodeOffset` of data/Tarvex.cfg, and data/DBdatumc.txt, the edition's date stamp.
Each record is one line ended by CR LF; each field is followed by a comma; every character's
code is raised by the offset.

    tools/make_airport_data.py            write the three files
    tools/make_airport_data.py --check    exit 1 when a file differs from what would be written
    tools/make_airport_data.py --update-set DIR
                                          write the files as the update server and a CD hold
                                          them (Osam87.ini, Sesta87.ini, DBdatumi.txt and
                                          DBdatumCD.txt) into DIR
"""
import argparse
import csv
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "airport_data"
DATA = ROOT / "data"
DEFAULT_OFFSET = 17  # must equal kDefaultDataCodeOffset of src/airport_db/airport_records.h
AIRPORT_FIELDS = 23
RUNWAY_FIELDS = 26


def data_code_offset():
    offset = DEFAULT_OFFSET
    cfg = DATA / "Tarvex.cfg"
    if cfg.exists():
        for line in cfg.read_text(encoding="ascii").splitlines():
            line = line.strip()
            if line.startswith("DataCodeOffset"):
                offset = int(line.split("=", 1)[1].strip())
    return offset


def read_rows(name, field_count):
    lines = [l for l in (SOURCE / name).read_text(encoding="utf-8").splitlines()
             if l.strip() and not l.startswith("#")]
    rows = list(csv.reader(lines))
    header, records = rows[0], rows[1:]
    if len(header) != field_count:
        sys.exit(f"{name}: the header has {len(header)} columns, not {field_count}")
    for i, r in enumerate(records, start=2):
        if len(r) != field_count:
            sys.exit(f"{name}: record {i} has {len(r)} columns, not {field_count}")
        for v in r:
            if "," in v or "'" in v or any(ord(c) < 32 or ord(c) > 126 for c in v):
                sys.exit(f"{name}: record {i}: field {v!r} holds a character the file cannot")
    return records


def coded(records, offset):
    out = bytearray()
    for r in records:
        plain = "".join(v + "," for v in r)
        out += bytes(ord(c) + offset for c in plain)
        out += b"\r\n"
    return bytes(out)


def build():
    offset = data_code_offset()
    airports = read_rows("airports.csv", AIRPORT_FIELDS)
    runways = read_rows("runways.csv", RUNWAY_FIELDS)
    keys = {a[1] for a in airports}
    for r in runways:
        if r[0] not in keys:
            sys.exit(f"runways.csv: runway {r[4]}/{r[11]} names no airport ({r[0]})")
    stamp = (SOURCE / "edition.txt").read_text(encoding="ascii").strip()
    return {
        "airports": coded(airports, offset),
        "runways": coded(runways, offset),
        "stamp": (stamp + "\r\n").encode("ascii"),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--update-set")
    args = parser.parse_args()
    files = build()
    if args.update_set:
        out = pathlib.Path(args.update_set)
        out.mkdir(parents=True, exist_ok=True)
        (out / "Osam87.ini").write_bytes(files["airports"])
        (out / "Sesta87.ini").write_bytes(files["runways"])
        (out / "DBdatumi.txt").write_bytes(files["stamp"])
        (out / "DBdatumCD.txt").write_bytes(files["stamp"])
        return 0
    targets = {"airports": DATA / "Rzqkp1.hlp", "runways": DATA / "Rzqkp2.hlp",
               "stamp": DATA / "DBdatumc.txt"}
    if args.check:
        stale = [str(p) for k, p in targets.items()
                 if not p.exists() or p.read_bytes() != files[k]]
        if stale:
            print("not up to date: " + ", ".join(stale))
            return 1
        print("airport data up to date")
        return 0
    for k, p in targets.items():
        p.write_bytes(files[k])
    return 0


if __name__ == "__main__":
    sys.exit(main())
