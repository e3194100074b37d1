#!/usr/bin/env python3
"""Every JSON object quorbit-calc prints, validated against its published
schema, and every batch run's CSV checked against its JSON Lines: the same
names as columns, one value a cell, the same values.

Usage: schema_test.py QUORBIT_CALC SCHEMA"""

import csv
import io
import json
import subprocess
import sys
import tempfile
from pathlib import Path

import jsonschema

CALC, SCHEMA = sys.argv[1], sys.argv[2]

JOBS = """name,format,width,height,units,scan,depth,print,paper,kind,"Inventar-Nr., alt",Größe
slide 1,35mm,,,,3200,24,,A4,slides,A-1,klein
"box, 2",,7.4,8.6,in,600,16,300,A3,prints,"A-2, ""b"" x",
neg 3,6x6,,,mm,2400,8,240,,negatives,A-3,mittel
slide 4,35mm,,,,4800,48,,,slides,A-4,groß
"""

# Semicolons and decimal commas, as a spreadsheet in a European locale writes.
JOBS_SEMICOLON = """name;width;height;units;scan;kind
letter;215,9;279,4;mm;300;letters
card;4,5;6;in;600;cards
"""

# One job, needs and batch: each case is the arguments after the program.
JSON_CASES = [
    ["--width", "7.4", "--height", "8.6", "--in", "--json"],
    ["--width", "7.4", "--height", "8.6", "--in", "--depth", "16", "--print", "300,240,150", "--json"],
    ["--width", "36", "--height", "24", "--scan", "3200", "--optical", "2400", "--json"],
    ["--width", "0", "--height", "x", "--json"],
    ["--height", "5", "--json"],
    ["needs", "--original", "35mm", "--long-side", "4000", "--json"],
    ["needs", "--original", "35mm", "--long-side", "4000", "--optical", "2400", "--json"],
    ["needs", "--original", "36x24", "--print-size", "3000x2000", "--json"],
    ["needs", "--original", "4x5in", "--short-side", "6000", "--print", "300,150", "--json"],
    ["needs", "--original", "35mm", "--long-side", "4000", "--resolutions", "1200,2400",
     "--optical", "2822.5", "--json"],
    ["--width", "1", "--height", "1e999", "--json"],
    ["--width", "1,189", "--height", "1", "--json"],
    ["--width", "99999999", "--height", "1", "--in", "--scan", "19200", "--json"],
]

BATCH_CASES = [
    ["batch", "{jobs}"],
    ["batch", "{jobs}", "--print", "300,240", "--optical", "3200"],
    ["batch", "{jobs}", "--copies", "3", "--group-by", "kind"],
    ["batch", "{jobs}", "--group-by", "format", "--decimal-comma"],
    ["batch", "{semicolon}", "--copies", "2", "--group-by", "Kind", "--decimal-comma"],
    ["batch", "{jobs}", "--copies", "2", "--excel"],
]


def run(args, expect_codes=(0, 1)):
    # Bytes decoded by hand, so that line ends stay as they were written.
    result = subprocess.run([CALC, *args], capture_output=True, timeout=60)
    if result.returncode not in expect_codes:
        raise AssertionError(f"{args}: exit {result.returncode}: {result.stderr.decode()}")
    return result.stdout.decode("utf-8")


def cell_of(value, point):
    """A JSON value as the CSV cell that holds it."""
    if value is None:
        return ""
    if isinstance(value, list):
        return "; ".join(value)
    if isinstance(value, bool) or isinstance(value, str):
        return value
    return value


def same(value, cell, point):
    expected = cell_of(value, point)
    if isinstance(expected, (int, float)):
        return cell != "" and float(cell.replace(point, ".")) == expected
    return cell == expected


def check_csv_against_json(args, objects):
    decimal_comma = "--decimal-comma" in args or "--excel" in args
    delimiter, point = (";", ",") if decimal_comma else (",", ".")
    text = run(args)
    if "--excel" in args:
        if not text.startswith("\ufeff") or "\n" in text.replace("\r\n", ""):
            raise AssertionError(f"{args}: no byte-order mark or a line end without CR")
        text = text[1:]
    rows = list(csv.DictReader(io.StringIO(text, newline=""), delimiter=delimiter))
    if len(rows) != len(objects):
        raise AssertionError(f"{args}: {len(rows)} CSV rows, {len(objects)} JSON lines")
    for row, obj in zip(rows, objects):
        flat = dict(obj)
        # The input's own columns are CSV columns of their own.
        flat.update(flat.pop("columns", {}))
        for step in flat.pop("print_ladder", []):
            for key, value in step.items():
                flat[f"{key}_{step['print']}"] = value
        for key, value in flat.items():
            if key not in row:
                raise AssertionError(f"{args}: no CSV column {key}")
            if not same(value, row[key], point):
                raise AssertionError(f"{args}: {key}: CSV {row[key]!r}, JSON {value!r}")
        for key in set(row) - set(flat):
            if row[key] != "":
                raise AssertionError(f"{args}: {key} is {row[key]!r} in a {obj['record']} row")


def main():
    validator = jsonschema.Draft202012Validator(json.loads(Path(SCHEMA).read_text()))
    validator.check_schema(validator.schema)
    checked = 0
    for args in JSON_CASES:
        validator.validate(json.loads(run(args)))
        checked += 1
    with tempfile.TemporaryDirectory() as scratch:
        files = {"jobs": Path(scratch) / "jobs.csv", "semicolon": Path(scratch) / "semicolon.csv"}
        files["jobs"].write_text(JOBS)
        files["semicolon"].write_text(JOBS_SEMICOLON)
        for case in BATCH_CASES:
            args = [arg.format(**{k: str(v) for k, v in files.items()}) for arg in case]
            # The same run as JSON Lines (decimal commas and Excel's form are for CSV alone).
            json_args = [a for a in args if a not in ("--decimal-comma", "--excel")] + ["--json"]
            objects = [json.loads(line) for line in run(json_args).splitlines()]
            for obj in objects:
                validator.validate(obj)
                checked += 1
            if objects[-1]["record"] != "total":
                raise AssertionError(f"{args}: the last line is not the total")
            check_csv_against_json(args, objects)
    print(f"{checked} objects valid; CSV and JSON Lines agree")


if __name__ == "__main__":
    try:
        main()
    except (AssertionError, jsonschema.ValidationError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        sys.exit(1)
