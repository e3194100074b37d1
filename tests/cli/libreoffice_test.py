#!/usr/bin/env python3
"""A plan written with `quorbit-calc batch --excel` opened by a real
spreadsheet: LibreOffice Calc (headless, in a German locale, with a private
profile) converts it to .ods, and the sheet must hold numbers as numbers,
names intact (umlauts, a dash, a delimiter) and no formula cell at all, even
where the input's cells look like formulas. Exits 77 (skipped) with the
reason when LibreOffice Calc is not installed.

Usage: libreoffice_test.py QUORBIT_CALC"""

import json
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

CALC = sys.argv[1]
SKIP = 77

JOBS = """Inventar-Nr.,name,format,box,notes
A-17,Dia Nr. 3 – Köln,35mm,box 1,
A-18,=1+1,6x6,"=HYPERLINK(""http://example.com"";""x"")",-5
A-19,"Größe; groß",35mm,@SUM(A1),+1
A-20,"=HYPERLINK(""http://example.com"",""y"")",4x5in,box 2,ok
"""

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def q(prefix, name):
    return f"{{{NS[prefix]}}}{name}"


def sheet_rows(ods):
    """The first sheet's rows, each a list of (type, value, text, formula)."""
    root = ET.fromstring(zipfile.ZipFile(ods).read("content.xml"))
    rows = []
    for row in root.iter(q("table", "table-row")):
        cells = []
        for cell in row.iter(q("table", "table-cell")):
            text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
            entry = (cell.get(q("office", "value-type")), cell.get(q("office", "value")), text,
                     cell.get(q("table", "formula")))
            cells.extend([entry] * int(cell.get(q("table", "number-columns-repeated"), "1")))
        rows.append(cells)
    return rows


def main():
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if soffice is None:
        print("skipped: LibreOffice Calc (libreoffice-calc-nogui) is not installed")
        return SKIP
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        jobs = scratch / "jobs.csv"
        jobs.write_text(JOBS, encoding="utf-8")
        plan = scratch / "plan.csv"
        with plan.open("wb") as out:
            subprocess.run([CALC, "batch", str(jobs), "--excel", "--copies", "3"], stdout=out,
                           check=True, timeout=60)
        objects = [json.loads(line) for line in subprocess.run(
            [CALC, "batch", str(jobs), "--json", "--copies", "3"], capture_output=True, text=True,
            check=True, timeout=60).stdout.splitlines()]
        # ; as delimiter, " as quote, UTF-8 (76), from line 1, German locale (1031).
        subprocess.run([soffice, f"-env:UserInstallation={(scratch / 'profile').as_uri()}",
                        "--headless", "--norestore", "--infilter=CSV:59,34,76,1,,1031",
                        "--convert-to", "ods", "--outdir", str(scratch), str(plan)],
                       capture_output=True, check=True, timeout=240)
        rows = [row for row in sheet_rows(scratch / "plan.ods") if any(c[2] for c in row)]

    formulas = [cell for row in rows for cell in row if cell[3] is not None]
    assert not formulas, f"formula cells: {formulas}"
    header = [cell[2] for cell in rows[0]]
    assert header[:3] == ["record", "line", "name"], header
    assert len(rows) == len(objects) + 1, f"{len(rows)} rows for {len(objects)} records"
    checked = 0
    for row, obj in zip(rows[1:], objects):
        cells = dict(zip(header, row))
        flat = {**obj, **obj.get("columns", {})}
        for key, value in flat.items():
            if isinstance(value, bool) or key not in cells:
                continue
            kind, number, text, _ = cells[key]
            if isinstance(value, (int, float)):
                assert kind == "float" and float(number) == value, f"{key}: {cells[key]} for {value}"
                checked += 1
            elif isinstance(value, str) and value:
                # A text that would run as a formula shows with its quote.
                shown = "'" + value if value[0] in "=+-@" else value
                assert kind == "string" and text == shown, f"{key}: {text!r} for {value!r}"
                checked += 1
    assert any("Köln" in cell[2] for row in rows for cell in row), "the umlaut is lost"
    print(f"{checked} cells checked; no formula cells")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (AssertionError, subprocess.SubprocessError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        sys.exit(1)
