// The page's start: the core is loaded, then each part of the page is set up
// from the catalog. Offline use is offered only where the page is served
// over HTTP(S); opened from a file it needs, and asks for, nothing else.
import { initCalculator } from './calculator.js';
import { loadCore, makeWorker } from './core.js';
import { initHelp } from './help.js';
import { initNeeds } from './needs.js';
import { initPlanner } from './planner.js';

function offerOffline() {
  if (!['http:', 'https:'].includes(location.protocol) || !('serviceWorker' in navigator)) {
    return;
  }
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'quorbit.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without it the page still works; it is just not kept for offline use.
  });
}

async function start() {
  const core = await loadCore();
  const catalog = core.catalog();
  // The calculator first, and a pause for any key or click already waiting
  // for it; then the rest of the page.
  initCalculator(core, catalog);
  await new Promise((resume) => setTimeout(resume));
  initHelp(catalog);
  initNeeds(core, catalog);
  initPlanner(core, catalog, makeWorker);
  document.documentElement.dataset.ready = 'true';
  offerOffline();
}

start().catch((error) => {
  const status = document.getElementById('page-error');
  status.hidden = false;
  status.textContent = `Quorbit could not start in this browser: ${error.message ?? error}`;
});
