#!/usr/bin/env node
// The web page's speed and size:
// - the size of quorbit.html in bytes and gzipped (what a server sends);
// - the time from navigation to the first result in headless Chromium, as a
//   ratio to a plain HTML page with the same form and no WebAssembly (written
//   here; it works out the same first result in a few lines of JavaScript),
//   the two loaded side by side in interleaved rounds: the median of the
//   rounds' ratios. Target: at most 1.5x;
// - the planner's throughput in its worker on a generated file of 1,000,000
//   rows, from the click on the plan button to "Planned": best of 3 runs.
//   Target: at least 300,000 jobs per second.
// Usage: node bench/web-page.mjs [PAGE [ROUNDS [ROWS]]]
//   (default build-web/quorbit.html 21 1000000; needs npm ci --prefix web
//   and Debian's chromium, or CHROMIUM=/path/to/chromium; VERBOSE=1 prints
//   every round's times)
import { createWriteStream, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir, loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(join(root, 'web/package.json'))('playwright-core');

const page = resolve(process.argv[2] ?? join(root, 'build-web/quorbit.html'));
const rounds = Number(process.argv[3] ?? 21);
const rows = Number(process.argv[4] ?? 1000000);
const work = mkdtempSync(join(tmpdir(), 'quorbit-web-bench-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

// --- Size.
const html = readFileSync(page);
console.log(`quorbit.html            ${html.length} bytes, ${gzipSync(html, { level: 9 }).length} gzipped`);

// --- The control page: the calculator's form and outputs with the same ids,
// the lists filled in the HTML, the result worked out in plain JavaScript.
const options = (items, chosen) => items.map((i) => `<option${i === chosen ? ' selected' : ''}>${i}</option>`).join('');
const control = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Control</title></head><body>
<form id="calculator">
<label>Width <input id="width" maxlength="4" inputmode="decimal"></label>
<label>Height <input id="height" maxlength="4" inputmode="decimal"></label>
<label><input type="radio" name="units" id="units-mm" checked> mm</label><label><input type="radio" name="units" id="units-in"> in</label>
<label>Scan <select id="scan-res">${options(['72', '100', '150', '200', '250', '300', '400', '600', '800', '1000', '1200', '1350', '1600', '2000', '2400', '2700', '3200', '4800', '9600', '14400', '19200'], '600')}</select></label>
<label>Depth <select id="image-depth">${options(['1', '4', '8', '24', '32', '48'], '24')}</select></label>
<label>Print <select id="print-res">${options(['50', '72', '100', '125', '150', '175', '200', '225', '250', '300', '350', '400', '500', '600', '750', '1000', '1250', '1500', '2000'], '300')}</select></label>
<label><input type="radio" name="paper" id="paper-a4" checked> A4</label><label><input type="radio" name="paper" id="paper-a3"> A3</label>
<button id="calculate">Enter</button>
</form>
<output id="file-dim"></output> <output id="file-size-kb"></output> <output id="file-size-mb"></output>
<output id="file-size-label"></output> <output id="print-width"></output> <output id="print-height"></output>
<output id="orientation"></output> <output id="perc-width"></output> <output id="perc-height"></output>
<script>
const $ = (id) => document.getElementById(id);
$('calculator').addEventListener('submit', (event) => {
  event.preventDefault();
  const mm = $('units-mm').checked, scan = +$('scan-res').value, print = +$('print-res').value;
  const bytes = { 1: 0.125, 4: 0.5, 8: 1, 24: 3, 32: 4, 48: 6 }[$('image-depth').value];
  const inch = (t) => (mm ? +t / 25.4 : +t);
  const w = Math.round(inch($('width').value) * scan), h = Math.round(inch($('height').value) * scan);
  const kb = Math.floor(Math.round(bytes * w) * h / 1024), mb = Math.round(kb / 1024 * 10) / 10;
  const pw = Math.round(w / print * 10) / 10, ph = Math.round(h / print * 10) / 10;
  const [s, l] = $('paper-a4').checked ? [8.27, 11.69] : [11.69, 16.534];
  $('file-dim').textContent = w + ' x ' + h;
  $('file-size-kb').textContent = kb;
  $('file-size-mb').textContent = mb;
  $('file-size-label').textContent = mb > 50 ? 'File size exceeds 50MB' : 'File size';
  $('print-width').textContent = pw;
  $('print-height').textContent = ph;
  $('orientation').textContent = pw >= ph ? 'Landscape Orientation' : 'Portrait Orientation';
  $('perc-width').textContent = Math.round(Math.min(pw, ph) / s * 100);
  $('perc-height').textContent = Math.round(Math.max(pw, ph) / l * 100);
});
</script></body></html>`;
const controlPath = join(work, 'control.html');
writeFileSync(controlPath, control);

// Run in each page before its own scripts: as soon as the lists are filled,
// enter 7.4 x 8.6 in and press Enter, retrying until a result shows; the
// time of the first result counts from the navigation's start.
const firstResult = () => {
  window.firstResult = new Promise((done) => {
    let entered = false;
    const attempt = () => {
      const dim = document.querySelector('#file-dim');
      if (dim && dim.textContent.trim() !== '') {
        done(performance.now());
        return true;
      }
      if (!document.querySelector('#scan-res option') || !document.querySelector('#calculate')) return false;
      if (!entered) {
        document.querySelector('#width').value = '7.4';
        document.querySelector('#height').value = '8.6';
        document.querySelector('#units-in').click();
        entered = true;
      }
      document.querySelector('#calculate').click();
      return dim && dim.textContent.trim() !== '' && (done(performance.now()), true);
    };
    // Not before the page's scripts have run: a press on Enter before the
    // form's handler is there would submit the form and navigate.
    document.addEventListener('DOMContentLoaded', () => {
      const observer = new MutationObserver(() => { if (attempt()) observer.disconnect(); });
      observer.observe(document, { childList: true, subtree: true, characterData: true });
      const poll = () => { if (!attempt()) setTimeout(poll, 1); else observer.disconnect(); };
      poll();
    });
  });
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic'],
});
// One tab loads both pages in turn, so that each load is timed in a running
// renderer (a new one per load would time the process start, not the page).
const context = await browser.newContext();
await context.route('**/*', (route) => (route.request().url().startsWith('file:') ? route.continue() : route.abort()));
const tab = await context.newPage();
await tab.addInitScript(firstResult);
async function timeToFirstResult(file) {
  await tab.goto(pathToFileURL(file).href);
  return tab.evaluate(() => window.firstResult);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
await timeToFirstResult(page); // warm the disk cache and the browser
await timeToFirstResult(controlPath);
const ratios = [];
const pageMs = [];
const controlMs = [];
for (let round = 0; round < rounds; ++round) {
  // Alternate which goes first, so that neither always loads into a warmer browser.
  const [a, b] = round % 2 ? [controlPath, page] : [page, controlPath];
  const first = await timeToFirstResult(a);
  const second = await timeToFirstResult(b);
  const [p, c] = a === page ? [first, second] : [second, first];
  pageMs.push(p);
  controlMs.push(c);
  ratios.push(p / c);
}
await context.close();
if (process.env.VERBOSE) console.log(`page ms:  ${pageMs.map(Math.round).join(' ')}\nplain ms: ${controlMs.map(Math.round).join(' ')}`);
console.log(`first result            ${median(pageMs).toFixed(1)} ms (plain page ${median(controlMs).toFixed(1)} ms), `
  + `median ratio ${median(ratios).toFixed(2)}x over ${rounds} rounds (target <= 1.5x; `
  + `ratios ${Math.min(...ratios).toFixed(2)}..${Math.max(...ratios).toFixed(2)})`);

// --- The planner in its worker: the same mixed collection as bench/cli-batch.sh.
const csv = join(work, `jobs-${rows}.csv`);
{
  const out = createWriteStream(csv);
  const scan = ['72', '100', '150', '200', '250', '300', '400', '600', '800', '1000', '1200', '1350', '1600', '2000', '2400', '2700', '3200', '4800'];
  const depth = ['1', '4', '8', '24', '32', '48'];
  const print = ['50', '72', '100', '125', '150', '175', '200', '225', '250', '300', '350', '400', '500', '600', '750', '1000', '1250', '1500', '2000'];
  out.write('name,width,height,units,scan,depth,print,paper\n');
  let chunk = '';
  for (let i = 0; i < rows; ++i) {
    const mm = i % 3 !== 0;
    const w = mm ? 20 + (i * 37) % 400 + (i % 10) / 10 : 1 + (i * 7) % 16 + (i % 4) * 0.25;
    const h = mm ? 20 + (i * 53) % 600 : 1 + (i * 11) % 20 + (i % 2) * 0.5;
    const name = i % 50 === 0 ? `"box ${i}, folder"` : `item${i}`;
    chunk += `${name},${w},${h},${mm ? 'mm' : 'in'},${i % 7 === 0 ? '' : scan[i % 18]},${depth[i % 6]},${print[i % 19]},${i % 2 ? 'A4' : 'A3'}\n`;
    if (chunk.length > 1 << 16) {
      if (!out.write(chunk)) await new Promise((done) => out.once('drain', done));
      chunk = '';
    }
  }
  out.end(chunk);
  await new Promise((done) => out.once('finish', done));
}
const runs = [];
for (let run = 0; run < 3; ++run) {
  const context = await browser.newContext();
  await context.route('**/*', (route) => (route.request().url().startsWith('file:') ? route.continue() : route.abort()));
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => document.querySelectorAll('#scan-res option').length > 0);
  await tab.setInputFiles('#plan-file', csv);
  await tab.waitForFunction(() => /jobs-/.test(document.querySelector('#plan-source-name')?.textContent ?? ''));
  const ms = await tab.evaluate(() => new Promise((done, fail) => {
    const status = document.querySelector('#plan-status');
    const start = performance.now();
    const observer = new MutationObserver(() => {
      const text = status.textContent.trim();
      if (/^Planned /.test(text)) { observer.disconnect(); done(performance.now() - start); }
      else if (/error|cannot|could not/i.test(text)) { observer.disconnect(); fail(new Error(text)); }
    });
    observer.observe(status, { childList: true, subtree: true, characterData: true });
    document.querySelector('#plan-start').click();
  }));
  runs.push(ms);
  await context.close();
}
await browser.close();
const best = Math.min(...runs);
console.log(`planner in the worker   ${rows} rows (${(statSync(csv).size / 1048576).toFixed(1)} MiB) in ${(best / 1000).toFixed(2)} s: `
  + `${Math.round(rows / (best / 1000))} jobs/s (target >= 300000; best of 3: ${runs.map((ms) => (ms / 1000).toFixed(2)).join(', ')} s)`);
console.log(`(the machine's load, which other work on it raises, is ${loadavg().map((l) => l.toFixed(2)).join(' ')})`);
