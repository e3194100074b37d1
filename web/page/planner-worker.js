// The planner's Web Worker: plans one file with the core's planner and posts
// the plan to the page chunk by chunk. Its first message brings the compiled
// core, the second ({type: 'plan', file, options}) the file to plan. The
// planner calls back synchronously for bytes, so the file is read with
// FileReaderSync, a slice at a time; the page cancels by terminating it.
import { receiveCore } from './worker-core.js';

const coreReady = receiveCore();

const READ_BYTES = 1024 * 1024;
const PROGRESS_MS = 100;

// Notes come as lines of text (or a list of them); the page takes a list.
const linesOf = (notes) => (Array.isArray(notes) ? notes : String(notes ?? '').split('\n')).filter((line) => line !== '');

// The header and totals go to the page as text (a byte-order mark kept).
const asText = (out) => (typeof out === 'string' ? out : new TextDecoder('utf-8', { ignoreBOM: true }).decode(out));

async function plan({ file, options }) {
  const core = await coreReady;
  const reader = new FileReaderSync();
  let offset = 0;
  let lastProgress = 0;
  const progress = (force) => {
    const now = Date.now();
    if (force || now - lastProgress >= PROGRESS_MS) {
      lastProgress = now;
      self.postMessage({ type: 'progress', read: offset, size: file.size });
    }
  };
  const read = (ptr, size) => {
    const end = Math.min(file.size, offset + Math.min(size, READ_BYTES));
    if (end <= offset) return 0;
    const bytes = new Uint8Array(reader.readAsArrayBuffer(file.slice(offset, end)));
    // The heap may have grown since the last read: take it afresh.
    core.HEAPU8.set(bytes, ptr);
    offset += bytes.length;
    progress(false);
    return bytes.length;
  };

  const planner = new core.Plan(options, read);
  try {
    const start = planner.start();
    if (!start.ok) {
      self.postMessage({ type: 'failed', error: start.error, notes: linesOf(start.notes) });
      return;
    }
    self.postMessage({ type: 'start', header: asText(start.out), notes: linesOf(start.notes) });
    for (;;) {
      const step = planner.step();
      if (step.ok === false) {
        self.postMessage({ type: 'failed', error: step.error, notes: linesOf(step.notes) });
        return;
      }
      if (step.out.length > 0 || step.err || step.notes) {
        // The chunk's text goes to the page as a Blob: the page keeps Blobs,
        // not strings, so a million rows stay out of its heap.
        self.postMessage({
          type: 'chunk',
          blob: new Blob([step.out], { type: 'text/plain' }),
          records: step.records,
          err: step.err,
          notes: linesOf(step.notes),
          rows: step.rows,
          bad: step.bad,
        });
      }
      progress(false);
      if (step.done) break;
    }
    const finish = planner.finish();
    if (finish.ok === false) {
      self.postMessage({ type: 'failed', error: finish.error, notes: [] });
      return;
    }
    progress(true);
    self.postMessage({
      type: 'done',
      totals: asText(finish.out),
      notes: linesOf(finish.notes),
      rows: finish.rows,
      bad: finish.bad,
      jobs: finish.jobs,
      kilobytes: finish.kilobytes,
    });
  } finally {
    planner.delete();
  }
}

self.addEventListener('message', (event) => {
  if (event.data?.type !== 'plan') return;
  plan(event.data).catch((error) => {
    self.postMessage({ type: 'failed', error: String(error?.message ?? error), notes: [] });
  });
});
