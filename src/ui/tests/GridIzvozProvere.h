/*
 * Three Python scripts, held as raw strings, check exported sheets from outside the program. The
 * first takes the .xlsx path, the second the .ods path and the third takes both and compares them
 * row by row. Each prints the first mismatch and exits with 1, so a run reports one fault at a
 * time; a missing module, an unreadable file or a failed conversion raises and also ends non-zero.
 * The first two spell out the same sample data, so a change to that data has to be made in both.
 * The third reads 2,50 and 2.5 as one number but keeps 00123 as text.
 */
#pragma once
// The checks the grid export test hands to Python: a spreadsheet reader for
// each file and the office suite's converter for both.  Kept apart from the
// test's class, whose source the meta-object compiler reads.

namespace {

// Takes the .xlsx path as its one argument and expects the captions in row 5 with data from row 6.
// The eighth column has no caption, yet its heading cell must still be grey and wrapped, and
// nothing may lie beyond it. Codes are compared as strings: a cell stored as the number 123 would
// fail against "00123". Widths are checked as a range because the twips are divided by 110 and may
// gain up to one unit: 1650 gives 15, so anything from 15 up to but not including 16 passes. The
// last loop looks for the hidden column's marker in every text cell.
const char* const kXlsxProvera = R"PY(
import sys, openpyxl, datetime
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
def eq(a, b, what):
    if a != b:
        print(what, repr(a), "!=", repr(b)); sys.exit(1)
eq(ws["A1"].value, "Demo firma", "A1")
eq(ws["A2"].value, "Podgorica,Njegoševa 1", "A2")
eq(ws["A3"].value, None, "A3")
eq(ws["A4"].value, "Pregled artikala", "A4")
eq(ws["A4"].font.sz, 18, "A4 size")
heads = [ws.cell(5, c).value for c in range(1, 9)]
eq(heads, ["Sifra", "NAZIV ARTIKLA", "Iznos", "Kolicina", "Datum", "JMBG", "Partner", None], "captions")
for c in range(1, 9):
    h = ws.cell(5, c)
    eq(h.fill.patternType, "solid", "fill")
    eq(h.fill.fgColor.rgb, "FFC0C0C0", "grey")
    eq(h.alignment.wrap_text, True, "wrap")
eq(ws.max_column, 8, "columns")
eq(ws["A6"].value, "00123", "Sifra text")
eq(ws["B6"].value, "Čokolada šđž ŠĐŽČĆ", "letters")
eq(ws["C6"].value, 1234.5, "Iznos")
eq(ws["C7"].value, -0.5, "Iznos negative")
eq(ws["C6"].number_format, "0.00", "Iznos format")
eq(ws["C6"].alignment.horizontal, "right", "Iznos right")
eq(ws["D6"].number_format, "0.000", "Kolicina format")
eq(ws["D6"].value, 2.5, "Kolicina")
eq(ws["E6"].value, datetime.datetime(2024, 3, 5), "date cell")
eq(ws["F6"].value, "0101990123456", "JMBG")
eq(ws["G6"].value, "000042", "Partner text")
eq(ws["A6"].font.name, "Arial", "font")
eq(ws.sheet_view.zoomScale, 90, "zoom")
for letter, twips in (("A", 1100), ("B", 3300), ("C", 1650)):
    w = ws.column_dimensions[letter].width
    if not (twips / 110 <= w < twips / 110 + 1):
        print("width", letter, w); sys.exit(1)
for row in ws.iter_rows():
    for cell in row:
        if isinstance(cell.value, str) and "tajna" in cell.value:
            print("hidden column exported"); sys.exit(1)
)PY";

// Takes the .ods path. Indexes count from zero, so the captions in rows[5] are the sheet's sixth
// row, one lower than in the .xlsx. Lists are taken element by element, so cols[6] is the Partner
// column only while no earlier column element stands for several columns through a repeat count.
// The declared kind picks where a value is read: float from its value attribute, date from
// date-value, string from the paragraphs. The partner check goes from the column's cell style to
// its data style, whose six minimum digits match what pravilaNaslova gives when DuzinaPartner is
// not positive.
const char* const kOdsProvera = R"PY(
import sys
from odf.opendocument import load
from odf import table, text, number, style
doc = load(sys.argv[1])
def attr(el, name):
    for (ns, n), v in el.attributes.items():
        if n == name:
            return v
    return None
def fail(*a):
    print(*a); sys.exit(1)
styles = {}
for s in doc.automaticstyles.childNodes:
    n = attr(s, "name")
    styles[n] = s
    if s.qname[1] in ("number-style", "date-style", "text-style"):
        if attr(s, "language") != "sh" or attr(s, "country") != "RS":
            fail("locale of", n)
t = doc.spreadsheet.getElementsByType(table.Table)[0]
cols = [attr(c, "default-cell-style-name") for c in t.getElementsByType(table.TableColumn)]
rows = t.getElementsByType(table.TableRow)
def cells(r):
    return r.getElementsByType(table.TableCell)
def txt(c):
    return "".join(str(p) for p in c.getElementsByType(text.P))
heads = [txt(c) for c in cells(rows[5])]
if heads[:7] != ["Sifra", "NAZIV ARTIKLA", "Iznos", "Kolicina", "Datum", "JMBG", "Partner"]:
    fail("captions", heads)
data = cells(rows[6])
want = [("string", "00123"), ("string", "Čokolada šđž ŠĐŽČĆ"), ("float", "1234.5"), ("float", "2.5"),
        ("date", "2024-03-05"), ("string", "0101990123456"), ("string", "000042")]
for i, (kind, val) in enumerate(want):
    c = data[i]
    vt = attr(c, "value-type")
    if vt != kind:
        fail("type of column", i, vt)
    got = attr(c, "value") if kind == "float" else attr(c, "date-value") if kind == "date" else txt(c)
    if kind == "float":
        if float(got) != float(val):
            fail("value of column", i, got)
    elif got != val:
        fail("value of column", i, got)
ps = styles[cols[6]]
ds = styles[attr(ps, "data-style-name")]
num = ds.getElementsByType(number.Number)[0]
if attr(num, "min-integer-digits") != "6":
    fail("partner zeros", attr(num, "min-integer-digits"))
if txt(rows[0].getElementsByType(table.TableCell)[0]) != "Demo firma":
    fail("A1")
if txt(rows[3].getElementsByType(table.TableCell)[0]) != "Pregled artikala":
    fail("A4")
)PY";

// Both files through the office suite's converter: the same cells come out,
// numbers compared as numbers whatever their format, empty rows left out
// (the .ods sheet has one more above its captions).
const char* const kSofficeProvera = R"PY(
import sys, subprocess, csv, os, tempfile, re, shutil, atexit
out = tempfile.mkdtemp()
home = tempfile.mkdtemp()
atexit.register(shutil.rmtree, out, True)
atexit.register(shutil.rmtree, home, True)
profile = "file://" + home
def convert(path):
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                    "--outdir", out, path], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300)
    name = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".csv")
    with open(name, encoding="utf-8", errors="replace") as f:
        return list(csv.reader(f))
def norm(v):
    v = v.strip()
    if re.fullmatch(r"-?[0-9]+([.,][0-9]+)?", v) and not re.match(r"-?0[0-9]", v):
        return float(v.replace(",", "."))
    return v
a = convert(sys.argv[1]); b = convert(sys.argv[2])
def rows(t):
    return [[norm(c) for c in r] for r in t if any(c.strip() for c in r)]
ra, rb = rows(a), rows(b)
n = max(len(ra), len(rb))
for i in range(n):
    x = ra[i] if i < len(ra) else []
    y = rb[i] if i < len(rb) else []
    m = max(len(x), len(y))
    x = x + [""] * (m - len(x)); y = y + [""] * (m - len(y))
    if x != y:
        print("row", i, x, y); sys.exit(1)
)PY";

} // namespace
