// One sheet exported byte by byte as Excel, LibreOffice and Google Sheets
// write it: the files people drop on the planner. Each is { name, bytes,
// options } where options are the planner's choices to plan it with.

// Names with umlauts, an en dash, quotes, the delimiters and a line break;
// sizes with decimals; a group column whose name is not ASCII.
const sheet = [
  ['name', 'Größe', 'width', 'height', 'units'],
  ['Dia Nr. 3 – Köln', 'Kasten 1', '36', '24', 'mm'],
  ['Größe "A"', 'Kasten 1', '36.5', '24', 'mm'],
  ['Büro; Ablage, 2', 'Kasten 2', '7.4', '8.6', 'in'],
  ['Straße\nzweite Zeile', 'Kasten 2', '100', '150', 'mm'],
  ['Tab\there', 'Kasten 1', '60', '45', 'mm'],
  ['Ohne Maß', 'Kasten 2', '', '24', 'mm'],
];

const isNumber = (cell) => /^[0-9.]+$/.test(cell);

// The sheet as CSV text, written in a dialect.
export function exportSheet({ delimiter = ',', lineEnd = '\n', decimalComma = false, quoteAllText = false,
  paddingColumns = 0, paddingRow = false } = {}) {
  let text = '';
  const endRow = () => { text += delimiter.repeat(paddingColumns) + lineEnd; };
  sheet.forEach((cells, row) => {
    text += cells.map((cell) => {
      const number = row > 0 && isNumber(cell);
      if (number && decimalComma) cell = cell.replace('.', ',');
      const quote = (!number && quoteAllText) || /["\r\n]/.test(cell) || cell.includes(delimiter);
      return quote ? `"${cell.replaceAll('"', '""')}"` : cell;
    }).join(delimiter);
    endRow();
  });
  if (paddingRow) {
    text += delimiter.repeat(sheet[0].length - 1);
    endRow();
  }
  return text;
}

const windows1252 = new Map([['ä', 0xe4], ['ö', 0xf6], ['ü', 0xfc], ['ß', 0xdf], ['–', 0x96], ['é', 0xe9], ['€', 0x80]]);

function toWindows1252(text) {
  return Buffer.from([...text].map((c) => (c.codePointAt(0) < 0x80 ? c.codePointAt(0) : windows1252.get(c))));
}

// UTF-16 with its byte-order mark (the sheet stays in the Basic Multilingual Plane).
function toUtf16(text, littleEndian) {
  const bytes = Buffer.from(`\ufeff${text}`, 'utf16le');
  return littleEndian ? bytes : bytes.swap16();
}

const excelGerman = { delimiter: ';', lineEnd: '\r\n', decimalComma: true, paddingColumns: 2, paddingRow: true };

export const exports = [
  // Excel's "CSV (Trennzeichen-getrennt)": the local code page, decimal commas in and out.
  { name: 'excel-windows-1252', bytes: toWindows1252(exportSheet(excelGerman)), options: { group: 'Größe', decimalComma: true } },
  { name: 'excel-csv-utf8-bom', bytes: Buffer.from(`\ufeff${exportSheet({ delimiter: ';', lineEnd: '\r\n', decimalComma: true })}`), options: { group: 'Größe' } },
  { name: 'libreoffice-all-text-quoted', bytes: Buffer.from(exportSheet({ quoteAllText: true })), options: { copies: 3 } },
  { name: 'google-sheets', bytes: Buffer.from(exportSheet({ lineEnd: '\r\n' })), options: { scan: '1200', group: 'Größe' } },
  // Excel's "Unicode Text": UTF-16 little-endian with tabs.
  { name: 'excel-unicode-text', bytes: toUtf16(exportSheet({ delimiter: '\t', lineEnd: '\r\n', decimalComma: true }), true), options: { group: 'Größe' } },
  { name: 'utf16-big-endian', bytes: toUtf16(exportSheet({ delimiter: ';', decimalComma: true }), false), options: { longSide: '4000', optical: '4800' } },
  { name: 'windows-1252-named', bytes: toWindows1252(exportSheet({ delimiter: ';', decimalComma: true })), options: { encoding: 'windows-1252', delimiter: ';' } },
];
