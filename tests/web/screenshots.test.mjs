// Screenshots of the page on a phone and a desktop, light and dark, with a
// result, a warning and a small plan on it, written into the build folder
// (quorbit-WIDTHxHEIGHT-SCHEME.png) for people to look at. The page must fit
// the phone's width without scrolling sideways.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { test } from 'node:test';

import { args, closeChecked, openPage, pasteCells } from './harness.mjs';

const viewports = [{ width: 360, height: 740 }, { width: 1280, height: 800 }];

for (const viewport of viewports) {
  for (const colorScheme of ['light', 'dark']) {
    const name = `quorbit-${viewport.width}x${viewport.height}-${colorScheme}`;
    test(name, async () => {
      const session = await openPage({ viewport, colorScheme });
      const { page } = session;
      try {
        await page.fill('#width', '7.4');
        await page.fill('#height', '8.6');
        await page.check('#units-in');
        await page.click('#calculate');
        await page.waitForFunction(() => document.querySelector('#file-dim').textContent.trim() !== '');
        await pasteCells(page, 'name,format,box\nWedding 1962,35mm,box 1\nHarbour,35mm,box 2\nGrandmother,6x6,box 2\nLost,,box 2\n');
        await page.click('#plan-start');
        await page.waitForFunction(() => /^Planned /.test(document.querySelector('#plan-status').textContent.trim()));
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `the page is ${overflow} px wider than the ${viewport.width} px window`);
        // The first screen is the calculator with its result.
        await page.evaluate(() => { document.activeElement?.blur(); window.scrollTo({ top: 0, left: 0, behavior: 'instant' }); });
        await page.screenshot({ path: resolve(args.out, `${name}.png`) });
        await page.screenshot({ path: resolve(args.out, `${name}-full.png`), fullPage: true });
      } finally {
        await closeChecked(session, assert);
      }
    });
  }
}
