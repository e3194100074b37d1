// The planner's downloads are byte for byte what `quorbit-calc batch` prints
// for the same file and choices: spreadsheet exports in every encoding,
// delimiter and decimal mark people drop on it, cells pasted from a
// spreadsheet, and a generated collection large enough to be planned in many
// steps. Its bad rows name the line and the reason quorbit-calc gives.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { args, chooseFile, closeChecked, openPage, pasteCells, quorbitCalc } from './harness.mjs';
import { exports } from './spreadsheets.mjs';

let session;
before(async () => { session = await openPage({ acceptDownloads: true }); });
after(async () => { if (session) await session.close(); });

// A mixed collection: sizes from stamps to posters, both units, formats by
// name, scan cells now and then, a name with a comma, and a bad row every so often.
function collection(rows) {
  const scan = ['', '300', '600', '1200', '2400'];
  const formats = ['35mm', '6x6', '4x5in', 'A4'];
  let text = 'name,format,width,height,units,scan,box\n';
  for (let i = 0; i < rows; ++i) {
    const mm = i % 3 !== 0;
    const format = i % 11 === 0 ? formats[i % 4] : '';
    const width = format ? '' : mm ? `${20 + (i * 37) % 400}.${i % 10}` : `${1 + (i * 7) % 16}`;
    const height = format ? '' : i % 97 === 5 ? 'x' : mm ? `${20 + (i * 53) % 600}` : `${1 + (i * 11) % 20}.5`;
    const name = i % 50 === 0 ? `"box ${i}, folder"` : `item${i}`;
    text += `${name},${format},${width},${height},${mm ? 'mm' : 'in'},${scan[i % 5]},box ${Math.floor(i / 1000)}\n`;
  }
  return Buffer.from(text);
}

// Cells copied from a spreadsheet: tabs between them, a line each row.
const pasted = [
  ['name', 'Größe', 'width', 'height', 'units'],
  ['Dia Nr. 3 – Köln', 'Kasten 1', '36', '24', 'mm'],
  ['Büro; Ablage, 2', 'Kasten 2', '7.4', '8.6', 'in'],
  ['Ohne Maß', 'Kasten 2', '', '24', 'mm'],
  ['=1+1', 'Kasten 1', '60', '45', 'mm'],
].map((row) => row.join('\t')).join('\n');

const cases = [
  ...exports,
  { name: 'collection-20000', bytes: collection(20000), options: { group: 'box', copies: 2 } },
  { name: 'pasted-cells', paste: pasted, options: { group: 'Größe' } },
];

// The choices on the form, set as one case asks, and the same as quorbit-calc's options.
async function choose(page, options) {
  const set = async (id, value) => page.selectOption(id, value);
  await set('#plan-encoding', options.encoding ?? '');
  await set('#plan-delimiter', options.delimiter ?? '');
  await set('#plan-thousands', options.thousands ?? '');
  if (options.longSide) {
    await set('#plan-scan', 'target');
    await set('#plan-target', 'long');
    await page.fill('#plan-pixels', options.longSide);
  } else {
    await set('#plan-scan', options.scan ?? '600');
  }
  await page.fill('#plan-optical', options.optical ?? '');
  await page.fill('#plan-copies', String(options.copies ?? 1));
  await page.waitForFunction((group) => [...document.querySelectorAll('#plan-group option')].some((o) => o.value === group),
    options.group ?? '');
  await set('#plan-group', options.group ?? '');
  await page.setChecked('#plan-decimal-comma', Boolean(options.decimalComma));

  // The calculator's units, depth, print resolution and paper are the rows' defaults.
  const calculator = await page.evaluate(() => ({
    mm: document.querySelector('#units-mm').checked, depth: document.querySelector('#image-depth').value,
    print: document.querySelector('#print-res').value, a4: document.querySelector('#paper-a4').checked,
  }));
  const argv = [calculator.mm ? '--mm' : '--in', '--depth', calculator.depth, '--print', calculator.print,
    '--paper', calculator.a4 ? 'A4' : 'A3', '--copies', String(options.copies ?? 1)];
  if (options.longSide) argv.push('--long-side', options.longSide);
  else argv.push('--scan', options.scan ?? '600');
  if (options.optical) argv.push('--optical', options.optical);
  if (options.group) argv.push('--group-by', options.group);
  if (options.encoding) argv.push('--encoding', options.encoding);
  if (options.delimiter) argv.push('--delimiter', options.delimiter === '\t' ? 'tab' : options.delimiter);
  if (options.thousands) argv.push('--thousands', options.thousands);
  return argv;
}

async function download(page, id) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(id)]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

for (const c of cases) {
  test(`${c.name}: the downloads equal quorbit-calc batch`, async () => {
    const { page } = session;
    const input = resolve(args.out, `${c.name}.csv`);
    writeFileSync(input, c.bytes ?? c.paste);
    if (c.paste !== undefined) await pasteCells(page, c.paste);
    else await chooseFile(page, { name: `${c.name}.csv`, mimeType: 'text/csv', buffer: c.bytes }, `${c.name}.csv`);
    const argv = await choose(page, c.options);
    await page.click('#plan-start');
    await page.waitForFunction(() => /^Planned /.test(document.querySelector('#plan-status').textContent.trim()),
      null, { timeout: 120000 });
    const status = (await page.textContent('#plan-status')).trim();
    assert.notEqual((await page.textContent('#plan-totals')).trim(), '', 'totals are shown');

    const forms = [
      { id: '#download-csv', name: 'quorbit-plan.csv', flags: c.options.decimalComma ? ['--decimal-comma'] : [] },
      { id: '#download-excel', name: 'quorbit-plan-excel.csv', flags: ['--excel'] },
      { id: '#download-jsonl', name: 'quorbit-plan.jsonl', flags: ['--json'] },
    ];
    let badRows = [];
    for (const form of forms) {
      const run = await quorbitCalc(['batch', input, ...argv, ...form.flags], { encoding: 'buffer' });
      assert.ok(run.code <= 1, `quorbit-calc batch ${argv.join(' ')}: ${run.err}`);
      const got = await download(page, form.id);
      assert.equal(got.name, form.name);
      assert.ok(got.bytes.equals(run.out), `${form.id} differs from quorbit-calc batch ${[...argv, ...form.flags].join(' ')}:\n`
        + `page:   ${JSON.stringify(got.bytes.toString().slice(0, 600))}\nnative: ${JSON.stringify(run.out.toString().slice(0, 600))}`);
      // quorbit-calc: FILE:LINE: reason
      badRows = run.err.toString().split('\n').map((line) => /^quorbit-calc: .*?:(\d+): (.*)$/.exec(line)).filter(Boolean);
    }

    // The bad rows are listed with their lines and reasons (the first ones at
    // least); the status counts them all.
    const listed = await page.textContent('#plan-bad');
    for (const [, line, reason] of badRows.slice(0, 100)) {
      assert.ok(new RegExp(`\\b${line}\\b`).test(listed) && listed.includes(reason), `bad row at line ${line} (${reason}) not listed in: ${listed.slice(0, 400)}`);
    }
    assert.match(status, new RegExp(`\\b${badRows.length.toLocaleString('en')} not calculated`), status);
  });
}

test('the page made no network request and threw nothing', async () => {
  const done = session;
  session = undefined;
  await closeChecked(done, assert);
});
