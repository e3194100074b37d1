// Assembles the one self-contained page: the page's styles and its scripts
// (bundled by esbuild), the core's JavaScript and its WebAssembly (base64)
// all inline in quorbit.html; beside it, for installing the page from a web
// server, the web app manifest, the service worker and the icons.
//
//   node assemble.mjs --esbuild PATH --page DIR --core quorbit_web.js --icons DIR
//                     --version V --out DIR

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';

function options(argv) {
  const found = {};
  for (let i = 2; i + 1 < argv.length; i += 2) {
    found[argv[i].replace(/^--/, '')] = argv[i + 1];
  }
  for (const name of ['esbuild', 'page', 'core', 'icons', 'version', 'out']) {
    if (!found[name]) {
      throw new Error(`assemble.mjs: --${name} is missing`);
    }
  }
  return found;
}

// One script for a page module or the worker, with everything it imports.
function bundle(esbuild, entry, format) {
  return execFileSync(
    esbuild,
    [entry, '--bundle', `--format=${format}`, '--minify', '--target=es2020', '--log-level=warning'],
    { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 },
  );
}

// Script text inline in HTML: "</script" would end the element and "<!--"
// could change how the parser reads it. Both are escaped in the forms that
// mean the same inside strings, templates and regular expressions.
function inlineScript(text) {
  return text.replaceAll('</script', '<\\/script').replaceAll('<!--', '\\x3C!--');
}

const args = options(process.argv);
const page = args.page;
const shell = readFileSync(join(page, 'shell.html'), 'utf8');
// base.css first: the other sheets build on its custom properties.
const sheets = readdirSync(page)
  .filter((name) => name.endsWith('.css'))
  .sort((a, b) => (a === 'base.css' ? -1 : b === 'base.css' ? 1 : a.localeCompare(b)));
const css = sheets.map((name) => readFileSync(join(page, name), 'utf8')).join('\n');
const mainJs = bundle(args.esbuild, join(page, 'main.js'), 'esm');
const workerJs = bundle(args.esbuild, join(page, 'planner-worker.js'), 'iife');
const coreJs = readFileSync(args.core, 'utf8');
const wasm = readFileSync(join(dirname(args.core), basename(args.core, '.js') + '.wasm'));
const iconSvg = readFileSync(join(args.icons, 'scalable.svg'));

const parts = {
  style: `<style>\n${css}</style>`,
  core:
    `<script id="quorbit-core">${inlineScript(coreJs)}</script>\n` +
    `<script type="application/octet-stream" id="quorbit-wasm">${wasm.toString('base64')}</script>\n` +
    `<script>${inlineScript(readFileSync(join(page, 'early-compile.js'), 'utf8'))}</script>\n` +
    `<script type="text/plain" id="quorbit-worker">${inlineScript(workerJs)}</script>`,
  main: `<script type="module">${inlineScript(mainJs)}</script>`,
  icon: `data:image/svg+xml;base64,${iconSvg.toString('base64')}`,
  version: args.version,
};
const html = shell.replace(/<!--quorbit:(\w+)-->|\{\{(\w+)\}\}/g, (all, slot, word) => {
  const name = slot ?? word;
  if (!(name in parts)) {
    throw new Error(`assemble.mjs: shell.html has an unknown slot ${all}`);
  }
  return parts[name];
});
for (const name of ['style', 'core', 'main']) {
  if (!shell.includes(`<!--quorbit:${name}-->`)) {
    throw new Error(`assemble.mjs: shell.html has no <!--quorbit:${name}--> slot`);
  }
}
writeFileSync(join(args.out, 'quorbit.html'), html);

// Installing from a web server: the manifest names the page, and the service
// worker keeps the page (and the manifest's icons) for use offline. Its cache
// is named after the page's contents, so a new page replaces the old one.
const hash = createHash('sha256').update(html).digest('hex').slice(0, 12);
copyFileSync(join(args.icons, 'scalable.svg'), join(args.out, 'quorbit-icon.svg'));
copyFileSync(join(args.icons, '256.png'), join(args.out, 'quorbit-icon-256.png'));
const manifest = {
  name: 'Quorbit',
  short_name: 'Quorbit',
  description: 'Scan sizes, file sizes and the largest print, before you scan; plans whole collections.',
  start_url: './quorbit.html',
  scope: './',
  display: 'standalone',
  background_color: '#ffffff',
  theme_color: '#1d4f7a',
  icons: [
    { src: 'quorbit-icon.svg', sizes: 'any', type: 'image/svg+xml' },
    { src: 'quorbit-icon-256.png', sizes: '256x256', type: 'image/png' },
  ],
};
writeFileSync(join(args.out, 'quorbit.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
const serviceWorker = readFileSync(join(page, 'service-worker.js'), 'utf8').replaceAll(
  '{{cache}}',
  `quorbit-${args.version}-${hash}`,
);
writeFileSync(join(args.out, 'sw.js'), serviceWorker);
