// A 1,000,000-row plan runs in the worker: while it runs the page still takes
// typing, the progress bar moves, and cancel stops it and ends the worker;
// started again, it plans every row.
import assert from 'node:assert/strict';
import { createWriteStream } from 'node:fs';
import { resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { args, chooseFile, closeChecked, openPage } from './harness.mjs';

const ROWS = 1000000;
const file = resolve(args.out, 'million.csv');

// Sizes from stamps to posters, both units, resolutions and depths of the lists.
async function writeMillion() {
  const out = createWriteStream(file);
  const scan = ['300', '600', '1200', '2400'];
  const depth = ['8', '24', '48'];
  out.write('name,width,height,units,scan,depth\n');
  let chunk = '';
  for (let i = 0; i < ROWS; ++i) {
    const mm = i % 3 !== 0;
    const width = mm ? `${20 + (i * 37) % 400}.${i % 10}` : `${1 + (i * 7) % 16}`;
    const height = mm ? `${20 + (i * 53) % 600}` : `${1 + (i * 11) % 20}.5`;
    chunk += `item${i},${width},${height},${mm ? 'mm' : 'in'},${scan[i % 4]},${depth[i % 3]}\n`;
    if (chunk.length > 1 << 16) {
      if (!out.write(chunk)) await new Promise((done) => out.once('drain', done));
      chunk = '';
    }
  }
  out.end(chunk);
  await new Promise((done) => out.once('finish', done));
}

let session;
before(async () => {
  await writeMillion();
  session = await openPage();
});
after(async () => { if (session) await session.close(); });

const progress = (page) => page.evaluate(() => {
  const bar = document.querySelector('#plan-progress');
  return bar.hasAttribute('value') ? bar.value / (bar.max || 1) : -1;
});

test('while a million rows are planned the page takes input, the bar moves, and cancel ends the worker', async () => {
  const { page } = session;
  await chooseFile(page, file, 'million.csv');
  await page.click('#plan-start');
  await page.waitForFunction(() => document.querySelector('#plan-progress').value > 0, null, { timeout: 30000 });
  assert.ok(page.workers().length >= 1, 'the plan runs in a worker');
  const first = await progress(page);

  // Typing reaches the width box while the worker plans.
  await page.fill('#width', '');
  const typed = Date.now();
  await page.locator('#width').pressSequentially('1234');
  assert.equal(await page.inputValue('#width'), '1234');
  const typingMs = Date.now() - typed;
  assert.ok(typingMs < 5000, `four keys took ${typingMs} ms`);

  await page.waitForFunction((was) => document.querySelector('#plan-progress').value / (document.querySelector('#plan-progress').max || 1) > was,
    first, { timeout: 30000 });
  const second = await progress(page);
  assert.ok(second > first && second < 1, `the bar moved from ${first} to ${second}`);

  const closed = new Promise((done) => page.workers().forEach((worker) => worker.once('close', done)));
  await page.click('#plan-cancel');
  await page.waitForFunction(() => /cancel/i.test(document.querySelector('#plan-status').textContent));
  await Promise.race([closed, new Promise((_, fail) => setTimeout(() => fail(new Error('the worker did not end')), 10000))]);
  assert.equal(page.workers().length, 0, 'no worker after cancel');
  assert.doesNotMatch(await page.textContent('#plan-status'), /^Planned/);
});

test('started again, the million rows are planned to the end', async () => {
  const { page } = session;
  await page.click('#plan-start');
  await page.waitForFunction(() => /^Planned /.test(document.querySelector('#plan-status').textContent.trim()), null,
    { timeout: 300000 });
  const status = (await page.textContent('#plan-status')).trim();
  assert.match(status, /^Planned 1,?000,?000 rows, 0 not calculated/, status);
  assert.match(await page.textContent('#plan-totals'), /1,?000,?000/);
  // The table holds a window of rows, not a million elements.
  const rows = await page.$$eval('#plan-table tr', (all) => all.length);
  assert.ok(rows < 2000, `${rows} table rows in the page`);
});

test('the page made no network request and threw nothing', async () => {
  const done = session;
  session = undefined;
  await closeChecked(done, assert);
});
