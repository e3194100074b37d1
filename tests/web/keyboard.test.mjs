// The page for everyone: Tab reaches every control with a visible focus and
// the keys operate them, the five remembered choices start at the catalog's
// defaults and survive a reload, and axe-core finds nothing in the light and
// the dark colour scheme.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, test } from 'node:test';

import { closeChecked, openPage, pasteCells, requireWeb, waitForCore } from './harness.mjs';

const axeSource = readFileSync(requireWeb.resolve('axe-core/axe.min.js'), 'utf8');
const sessions = [];
after(async () => { for (const s of sessions) await s.close().catch(() => {}); });

async function open(options) {
  const session = await openPage(options);
  sessions.push(session);
  return session;
}

async function finish(session) {
  sessions.splice(sessions.indexOf(session), 1);
  await closeChecked(session, assert);
}

// The focused element: its id (or a description), and whether its focus shows:
// an outline, or a box shadow or border that differs from its unfocused look.
async function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    const look = (style) => ({ outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0,
      shadow: style.boxShadow, border: style.borderColor });
    const focusedLook = look(getComputedStyle(element));
    const name = element.id ? `#${element.id}` : `${element.tagName.toLowerCase()}:${(element.textContent || '').trim().slice(0, 30)}#${element.dataset.control ?? ''}`;
    return { name, id: element.id, radioGroup: element.type === 'radio' ? element.name : '', focusedLook };
  });
}

async function unfocusedLook(page, id) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector);
    element.blur();
    const style = getComputedStyle(element);
    return { shadow: style.boxShadow, border: style.borderColor };
  }, `#${id}`);
}

// Every control a user works: inputs, lists, buttons, links and summaries that show.
async function controls(page) {
  return page.$$eval('input, select, textarea, button, a[href], summary, [tabindex]', (all) => all
    .filter((element) => element.getAttribute('tabindex') !== '-1')
    .filter((element) => !element.disabled && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden')
    .map((element, i) => {
      // Controls without an id are told apart by their place in the page.
      element.dataset.control = String(i);
      return { id: element.id, radioGroup: element.type === 'radio' ? element.name : '',
        name: element.id ? `#${element.id}` : `${element.tagName.toLowerCase()}:${(element.textContent || '').trim().slice(0, 30)}#${i}` };
    }));
}

test('Tab reaches every control, each with a visible focus', async () => {
  const session = await open();
  const { page } = session;
  const wanted = await controls(page);
  const reached = new Map();
  await page.evaluate(() => document.activeElement?.blur());
  for (let presses = 0; presses < wanted.length + 40; ++presses) {
    await page.keyboard.press('Tab');
    const now = await focused(page);
    if (!now) continue;
    if (reached.has(now.name)) break;
    reached.set(now.name, now);
  }
  // A group of radio buttons is one stop: reaching one of them reaches the group.
  const groups = new Set([...reached.values()].map((r) => r.radioGroup).filter(Boolean));
  const missed = wanted.filter((c) => !reached.has(c.name) && !(c.radioGroup && groups.has(c.radioGroup)));
  assert.deepEqual(missed.map((c) => c.name), [], 'controls Tab never reaches');
  const invisible = [];
  for (const r of reached.values()) {
    if (r.focusedLook.outline) continue;
    const plain = r.id ? await unfocusedLook(page, r.id) : null;
    if (!plain || (plain.shadow === r.focusedLook.shadow && plain.border === r.focusedLook.border)) invisible.push(r.name);
  }
  assert.deepEqual(invisible, [], 'controls whose focus does not show');
  await finish(session);
});

test('the keys operate the calculator, the reverse question and the planner', async () => {
  const session = await open({ acceptDownloads: true });
  const { page } = session;
  const focusOn = async (id) => {
    await page.evaluate(() => document.activeElement?.blur());
    for (let presses = 0; presses < 200; ++presses) {
      await page.keyboard.press('Tab');
      if ((await page.evaluate(() => document.activeElement?.id)) === id) return;
    }
    assert.fail(`Tab never reached #${id}`);
  };

  // Width and height typed, Enter in the box calculates (the form's default button).
  await focusOn('width');
  await page.keyboard.type('7.4');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'height', 'Tab from the width goes to the height');
  await page.keyboard.type('8.6');
  // The arrows move inside a group of radio buttons.
  await focusOn('units-mm');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.isChecked('#units-in'), true, 'ArrowDown chooses inches');
  await focusOn('scan-res');
  await page.selectOption('#scan-res', '300');
  await page.keyboard.press('ArrowDown');
  assert.notEqual(await page.inputValue('#scan-res'), '300', 'ArrowDown moves the scan resolution');
  await page.selectOption('#scan-res', '600');
  await focusOn('height');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('#file-dim').textContent.trim() === '4440 x 5160');
  // Space on the button calculates too, and an empty width is announced in the page.
  await page.fill('#width', '');
  await focusOn('calculate');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => /Width, or your entry is invalid/.test(document.querySelector('#warnings').textContent));
  assert.equal(await page.getAttribute('#warnings', 'role'), 'alert');

  // The reverse question by keyboard alone.
  await focusOn('needs-original');
  await page.keyboard.type('35mm');
  await page.selectOption('#needs-target', 'long');
  await focusOn('needs-pixels');
  await page.keyboard.type('4000');
  await focusOn('needs-run');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#needs-result[data-json]', { state: 'attached' });

  // The planner: Space toggles the checkbox, Enter opens the file chooser,
  // pasted cells are planned from the keyboard.
  await focusOn('plan-decimal-comma');
  const before = await page.isChecked('#plan-decimal-comma');
  await page.keyboard.press('Space');
  assert.equal(await page.isChecked('#plan-decimal-comma'), !before, 'Space toggles the decimal comma');
  await page.keyboard.press('Space');
  await focusOn('plan-file');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser', { timeout: 5000 }), page.keyboard.press('Space')]);
  assert.ok(chooser, 'Space on the file control opens the file chooser');
  await focusOn('plan-paste');
  await page.keyboard.insertText('width\theight\n36\t24\n60\t45\n');
  await page.waitForFunction(() => /^Pasted/.test(document.querySelector('#plan-source-name')?.textContent ?? ''));
  await focusOn('plan-start');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /^Planned 2 rows/.test(document.querySelector('#plan-status').textContent.trim()));
  // The help tabs: one Tab stop, the arrows move between them; a Help link
  // opens its page.
  await focusOn('help-general-tab');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'help-scan-area-tab');
  assert.equal(await page.getAttribute('#help-scan-area-tab', 'aria-selected'), 'true');
  assert.equal(await page.isVisible('#help-scan-area'), true, 'ArrowRight shows the Scan Area help');
  await page.evaluate(() => document.activeElement?.blur());
  const printHelp = page.locator('a[href="#help-print"]').first();
  await printHelp.focus();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('#help-print').hidden);

  await focusOn('download-jsonl');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  assert.equal(download.suggestedFilename(), 'quorbit-plan.jsonl');
  await finish(session);
});

test('the five choices start at the defaults and survive a reload', async () => {
  const session = await open();
  const { page } = session;
  const choices = () => page.evaluate(() => ({
    units: document.querySelector('#units-mm').checked ? 'mm' : document.querySelector('#units-in').checked ? 'in' : '',
    scanRes: document.querySelector('#scan-res').value, imageDepth: document.querySelector('#image-depth').value,
    printRes: document.querySelector('#print-res').value,
    paper: document.querySelector('#paper-a4').checked ? 'A4' : document.querySelector('#paper-a3').checked ? 'A3' : '',
  }));
  assert.deepEqual(await choices(), { units: 'mm', scanRes: '600', imageDepth: '24', printRes: '300', paper: 'A4' },
    'a first visit shows the defaults');
  await page.check('#units-in');
  await page.selectOption('#scan-res', '1200');
  await page.selectOption('#image-depth', '8');
  await page.selectOption('#print-res', '200');
  await page.check('#paper-a3');
  const chosen = { units: 'in', scanRes: '1200', imageDepth: '8', printRes: '200', paper: 'A3' };
  assert.deepEqual(await choices(), chosen);
  await page.reload();
  await waitForCore(page);
  assert.deepEqual(await choices(), chosen, 'the choices after a reload');
  // A stored entry that is no item of its list falls back to the default.
  await page.evaluate(() => { for (let i = 0; i < localStorage.length; ++i) { const key = localStorage.key(i); if (localStorage.getItem(key) === '1200') localStorage.setItem(key, '1234'); } });
  await page.reload();
  await waitForCore(page);
  assert.equal((await choices()).scanRes, '600', 'an unknown stored resolution gives the default');
  await finish(session);
});

for (const colorScheme of ['light', 'dark']) {
  test(`axe-core finds no violation in the ${colorScheme} scheme`, async () => {
    const session = await open({ colorScheme });
    const { page } = session;
    const check = async (state) => {
      await page.addScriptTag({ content: axeSource });
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
      assert.deepEqual(violations, [], `axe-core, ${colorScheme}, ${state}`);
    };
    await check('as opened');
    // With results, a warning and a plan on the page.
    await page.fill('#width', '7.4');
    await page.fill('#height', '');
    await page.click('#calculate');
    await page.waitForFunction(() => document.querySelectorAll('#warnings p').length > 0);
    await pasteCells(page, 'width,height\n36,24\nx,5\n');
    await page.click('#plan-start');
    await page.waitForFunction(() => /^Planned /.test(document.querySelector('#plan-status').textContent.trim()));
    await check('with results, a warning and a plan');
    await finish(session);
  });
}
