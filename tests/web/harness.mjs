// What every browser test of the page shares: the arguments CTest passes,
// Chromium started through playwright-core with the page opened from its
// file, and every network request refused and counted (the page must make
// none), and quorbit-calc run for the expected answers.
import { execFile } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

// playwright-core and axe-core come from web/node_modules (npm ci --prefix web).
const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../web');
export const requireWeb = createRequire(resolve(webDir, 'package.json'));
const { chromium } = requireWeb('playwright-core');

// --page=build-web/quorbit.html --calc=build/quorbit-calc --out=folder
function readArgs() {
  const args = {};
  for (const arg of process.argv.slice(2)) {
    const match = /^--([a-z]+)=(.*)$/.exec(arg);
    if (match) args[match[1]] = match[2];
  }
  for (const name of ['page', 'calc', 'chromium', 'out']) {
    if (!args[name]) throw new Error(`usage: node TEST --page=HTML --calc=QUORBIT_CALC --chromium=BIN --out=DIR (missing --${name})`);
  }
  args.page = resolve(args.page);
  args.out = resolve(args.out);
  mkdirSync(args.out, { recursive: true });
  return args;
}
export const args = readArgs();
export const pageUrl = pathToFileURL(args.page).href;

const chromiumArgs = [
  '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic',
];

// Blob and data URLs are the page's own bytes, not requests to anywhere.
function isOwn(url) {
  return url === pageUrl || url.startsWith(`${pageUrl}#`) || url.startsWith('blob:') || url.startsWith('data:');
}

// One browser with one context: { browser, context, page, refused, errors, close() }.
// refused lists every request the page tried that was not its own file;
// errors every uncaught exception in the page or its worker.
export async function openPage({ colorScheme = 'light', viewport = { width: 1280, height: 800 }, acceptDownloads = false } = {}) {
  const browser = await chromium.launch({ executablePath: args.chromium, args: chromiumArgs });
  const context = await browser.newContext({ colorScheme, viewport, acceptDownloads });
  const refused = [];
  const seen = new Set();
  const refuse = (request) => {
    if (seen.has(request)) return;
    seen.add(request);
    refused.push(request.url());
  };
  await context.route('**/*', (route) => {
    const request = route.request();
    if (isOwn(request.url())) return route.continue();
    refuse(request);
    return route.abort('blockedbyclient');
  });
  // A request that slips past routing (a worker's, a service worker's) still counts.
  context.on('request', (request) => {
    if (!isOwn(request.url())) refuse(request);
  });
  const errors = [];
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('worker', (worker) => worker.on('pageerror', (error) => errors.push(`worker: ${error}`)));
  await page.goto(pageUrl);
  await waitForCore(page);
  return {
    browser, context, page, refused, errors,
    async close() { await browser.close(); },
  };
}

// The page fills its lists from the core's catalog once the core has started.
export async function waitForCore(page) {
  await page.waitForFunction(() => document.querySelectorAll('#scan-res option').length > 0);
}

// Closes the browser, then fails when the page asked the network for anything
// or threw.
export async function closeChecked(session, assert) {
  await session.close();
  assert.deepEqual(session.refused, [], 'network requests the page made');
  assert.deepEqual(session.errors, [], 'uncaught errors in the page');
}

const run = promisify(execFile);

// quorbit-calc with these arguments and standard input: { code, out, err }.
export async function quorbitCalc(argv, { input, encoding = 'utf8' } = {}) {
  const child = run(args.calc, argv, { encoding, maxBuffer: 1 << 30 });
  if (input !== undefined) child.child.stdin.end(input);
  try {
    const { stdout, stderr } = await child;
    return { code: 0, out: stdout, err: stderr };
  } catch (error) {
    if (typeof error.code !== 'number') throw error;
    return { code: error.code, out: error.stdout, err: error.stderr };
  }
}

// A small seeded generator (mulberry32), so that a failing random job is the
// same job on the next run.
export function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The planner's source: pasted cells, or a file (a path, or { name, mimeType,
// buffer }). The page takes a paste after a short pause; the source line
// (#plan-source-name) says when it has.
export async function pasteCells(page, text) {
  await page.fill('#plan-paste', text);
  await page.waitForFunction(() => /^Pasted/.test(document.querySelector('#plan-source-name')?.textContent ?? ''));
}

export async function chooseFile(page, file, name) {
  await page.fill('#plan-paste', '');
  await page.setInputFiles('#plan-file', file);
  await page.waitForFunction((wanted) => (document.querySelector('#plan-source-name')?.textContent ?? '').includes(wanted), name);
}
