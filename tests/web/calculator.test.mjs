// The page's calculator and reverse question give exactly what quorbit-calc
// gives for the same entries: the worked examples typed key by key into the
// form, a few thousand seeded random jobs entered through the same form, and
// the reverse question's answer against `quorbit-calc needs --json`.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { closeChecked, openPage, quorbitCalc, seeded } from './harness.mjs';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const RANDOM_JOBS = 3000;
const PENDING = '\u2026pending';

let session;
before(async () => { session = await openPage(); });
after(async () => { if (session) await session.close(); });

// The results on the page after the form was submitted: every output's text,
// the warnings, and the entry boxes (which the page empties for a non-number).
// Runs in the page.
async function submitAndRead(pending) {
  const $ = (selector) => document.querySelector(selector);
  const outputs = ['#file-dim', '#file-size-kb', '#file-size-mb', '#file-size-label', '#print-width',
    '#print-height', '#orientation', '#perc-width-label', '#perc-width', '#perc-height-label', '#perc-height'];
  for (const id of outputs) $(id).textContent = pending;
  $('#calculate').click();
  // The size label always has a text after a calculation ("File size" at least).
  for (let tries = 0; $('#file-size-label').textContent === pending; ++tries) {
    if (tries > 200) throw new Error('no result after submitting the form');
    await new Promise((done) => setTimeout(done, 5));
  }
  const result = Object.fromEntries(outputs.map((id) => [id, $(id).textContent.trim()]));
  result.warnings = [...document.querySelectorAll('#warnings p')].map((p) => p.innerText.replaceAll('\r\n', '\n').trim());
  result.width = $('#width').value;
  result.height = $('#height').value;
  return result;
}

// What the page must show for quorbit-calc's JSON record of the same job.
function expectedFromJson(json, entries) {
  const text = (value) => (value === null ? '' : String(value));
  const landscape = json.orientation === 'landscape';
  const printIsEntry = json.units === 'mm' && entries.scan === entries.print && json.print_width !== null;
  return {
    '#file-dim': json.pixel_width === null ? '' : `${json.pixel_width} x ${json.pixel_height}`,
    '#file-size-kb': text(json.size_kb),
    '#file-size-mb': text(json.size_mb),
    '#file-size-label': json.size_warning ?? 'File size',
    // In millimetres at equal resolutions the print is the scan area, as typed ("7.50").
    '#print-width': printIsEntry ? entries.width : text(json.print_width),
    '#print-height': printIsEntry ? entries.height : text(json.print_height),
    '#orientation': json.orientation === '' ? '' : landscape ? 'Landscape Orientation' : 'Portrait Orientation',
    '#perc-width-label': landscape ? 'H' : 'W',
    '#perc-width': text(json.percent_of_paper_short_side),
    '#perc-height-label': landscape ? 'W' : 'H',
    '#perc-height': text(json.percent_of_paper_long_side),
    warnings: json.warnings,
    // A side that is not a number is emptied; any other entry stays as typed.
    width: json.width === null ? '' : entries.width,
    height: json.height === null ? '' : entries.height,
  };
}

async function nativeResult(entries) {
  const run = await quorbitCalc(['--json', '--width', entries.width, '--height', entries.height,
    entries.mm ? '--mm' : '--in', '--scan', entries.scan, '--depth', entries.depth, '--print', entries.print,
    '--paper', entries.a4 ? 'A4' : 'A3']);
  assert.ok(run.code === 0 || run.code === 1, `quorbit-calc failed: ${run.err}`);
  return JSON.parse(run.out);
}

async function listItems(page, id) {
  return page.$$eval(`${id} option`, (options) => options.map((option) => option.value));
}

// The worked examples, typed key by key as a user types them. A row whose list
// entry the page does not offer, or that names an optical resolution or a print
// ladder (command-line only), is not a job the page can take.
test('worked examples typed into the form give quorbit-calc\'s results', async () => {
  const { page } = session;
  const lists = { scan: await listItems(page, '#scan-res'), depth: await listItems(page, '#image-depth'),
    print: await listItems(page, '#print-res') };
  const rows = readFileSync(resolve(sourceDir, 'tests/calc/driver/WorkedJobs.tsv'), 'utf8').trimEnd().split('\n')
    .map((line) => line.split('\t'))
    .concat([['.865', '1', 'in', '300', '24', '300', 'A4'], ['36', '24', 'mm', '4800', '48', '50', 'A3']]);
  let checked = 0;
  for (const [width, height, units, scan, depth, print, paper, ...extra] of rows) {
    if (extra.length > 0 || !lists.scan.includes(scan) || !lists.depth.includes(depth) || !lists.print.includes(print)) continue;
    const mm = units === 'mm';
    const a4 = paper === 'A4';
    for (const [id, typed] of [['#width', width], ['#height', height]]) {
      await page.fill(id, '');
      await page.locator(id).pressSequentially(typed);
    }
    await page.check(mm ? '#units-mm' : '#units-in');
    await page.selectOption('#scan-res', scan);
    await page.selectOption('#image-depth', depth);
    await page.selectOption('#print-res', print);
    await page.check(a4 ? '#paper-a4' : '#paper-a3');
    // What the boxes hold after their entry rules (four characters at most).
    const entries = { width: await page.inputValue('#width'), height: await page.inputValue('#height'), mm, scan, depth, print, a4 };
    assert.equal(entries.width, width.slice(0, 4), `${width} typed into the width`);
    const shown = await page.evaluate(submitAndRead, PENDING);
    assert.deepEqual(shown, expectedFromJson(await nativeResult(entries), entries), JSON.stringify(entries));
    ++checked;
  }
  assert.ok(checked >= 18, `only ${checked} worked examples fit the page's lists`);
});

// Entries of up to four characters from what the entry boxes accept: mostly
// sizes people type, now and then zero, empty or not a number.
function randomEntry(random) {
  const pick = random();
  if (pick < 0.03) return ['', '0', '.', '0.0', '1:30', '1.2.', '.0', '00'][Math.floor(random() * 8)].slice(0, 4);
  if (pick < 0.35) return String(1 + Math.floor(random() * 9999));
  if (pick < 0.7) return `${Math.floor(random() * 100)}.${Math.floor(random() * 10)}`.slice(0, 4);
  if (pick < 0.85) return `.${String(Math.floor(random() * 1000)).padStart(3, '0')}`;
  return `${Math.floor(random() * 10)}.${String(Math.floor(random() * 100)).padStart(2, '0')}`;
}

test(`${RANDOM_JOBS} seeded random jobs entered through the form give quorbit-calc's results`, async () => {
  const { page } = session;
  const random = seeded(20261213);
  const lists = { scan: await listItems(page, '#scan-res'), depth: await listItems(page, '#image-depth'),
    print: await listItems(page, '#print-res') };
  const any = (items) => items[Math.floor(random() * items.length)];
  const jobs = Array.from({ length: RANDOM_JOBS }, () => ({
    width: randomEntry(random), height: randomEntry(random), mm: random() < 0.5,
    scan: any(lists.scan), depth: any(lists.depth), print: random() < 0.1 ? 'same' : any(lists.print), a4: random() < 0.5,
  }));
  // Equal resolutions take the millimetre rule that prints the entries as typed.
  for (const job of jobs) if (job.print === 'same') job.print = lists.print.includes(job.scan) ? job.scan : lists.print[0];

  // quorbit-calc for every job, two at a time.
  const expected = new Array(jobs.length);
  let next = 0;
  const worker = async () => {
    while (next < jobs.length) {
      const i = next++;
      expected[i] = expectedFromJson(await nativeResult(jobs[i]), jobs[i]);
    }
  };
  await Promise.all([worker(), worker()]);

  const shown = await page.evaluate(async ({ jobs: all, pending, submit }) => {
    const $ = (selector) => document.querySelector(selector);
    // eslint-disable-next-line no-new-func
    const submitAndReadInPage = new Function(`return (${submit})`)();
    const set = (element, value, event) => {
      element.value = value;
      element.dispatchEvent(new Event(event, { bubbles: true }));
    };
    const results = [];
    for (const job of all) {
      set($('#width'), job.width, 'input');
      set($('#height'), job.height, 'input');
      $(job.mm ? '#units-mm' : '#units-in').click();
      set($('#scan-res'), job.scan, 'change');
      set($('#image-depth'), job.depth, 'change');
      set($('#print-res'), job.print, 'change');
      $(job.a4 ? '#paper-a4' : '#paper-a3').click();
      results.push(await submitAndReadInPage(pending));
    }
    return results;
  }, { jobs, pending: PENDING, submit: submitAndRead.toString() });

  const wrong = [];
  shown.forEach((result, i) => {
    try {
      assert.deepEqual(result, expected[i]);
    } catch (error) {
      wrong.push(`${JSON.stringify(jobs[i])}\n${error.message}`);
    }
  });
  assert.equal(wrong.length, 0, `${wrong.length} of ${jobs.length} jobs differ; the first:\n${wrong.slice(0, 3).join('\n')}`);
});

// The reverse question, with the calculator's units, depth, print resolution
// and paper as the page's choices.
const needsCases = [
  { units: 'mm', print: '300', original: '35mm', target: 'long', pixels: '4000', optical: '4000' },
  { units: 'mm', print: '300', original: '36x24', target: 'print', printSize: '300x200' },
  { units: 'mm', print: '300', original: '35mm', target: 'long', pixels: '8000', optical: '7200' },
  { units: 'mm', print: '300', original: '6x6', target: 'short', pixels: '3000', optical: '4000', resolutions: '1200,2400,4800' },
  { units: 'in', print: '250', original: '4x5in', target: 'print', printSize: '16x20' },
  { units: 'mm', print: '300', original: '35mm', target: 'long', pixels: '4000', optical: '2400' },
];

test('the reverse question answers as quorbit-calc needs --json', async () => {
  const { page } = session;
  for (const c of needsCases) {
    await page.check(c.units === 'mm' ? '#units-mm' : '#units-in');
    await page.selectOption('#print-res', c.print);
    const depth = await page.inputValue('#image-depth');
    const a4 = await page.isChecked('#paper-a4');
    await page.fill('#needs-original', c.original);
    await page.selectOption('#needs-target', c.target);
    if (c.target === 'print') await page.fill('#needs-print-size', c.printSize);
    else await page.fill('#needs-pixels', c.pixels);
    await page.fill('#needs-optical', c.optical ?? '');
    await page.fill('#needs-resolutions', c.resolutions ?? '');
    await page.$eval('#needs-result', (element) => element.removeAttribute('data-json'));
    await page.click('#needs-run');
    await page.waitForSelector('#needs-result[data-json]', { state: 'attached' });
    const shown = JSON.parse(await page.getAttribute('#needs-result', 'data-json'));

    const argv = ['needs', '--json', '--original', c.original, c.units === 'mm' ? '--mm' : '--in',
      '--depth', depth, '--print', c.print, '--paper', a4 ? 'A4' : 'A3'];
    if (c.target === 'print') argv.push('--print-size', c.printSize);
    else argv.push(c.target === 'long' ? '--long-side' : '--short-side', c.pixels);
    if (c.optical) argv.push('--optical', c.optical);
    if (c.resolutions) argv.push('--resolutions', c.resolutions);
    const run = await quorbitCalc(argv);
    assert.ok(run.code <= 1, `${argv.join(' ')}: ${run.err}`);
    assert.deepEqual(shown, JSON.parse(run.out), JSON.stringify(c));
    assert.notEqual((await page.textContent('#needs-result')).trim(), '', 'the answer is shown');
  }
});

test('the page made no network request and threw nothing', async () => {
  const done = session;
  session = undefined;
  await closeChecked(done, assert);
});
