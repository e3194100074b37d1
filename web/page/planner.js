// The planner form: a CSV file (opened, dropped or pasted) planned in a Web
// Worker with the core's planner, shown in a virtual table with its bad
// rows, totals and notes, and downloaded in the three forms quorbit-calc
// batch writes. The plan's rows stay in Blobs, one per chunk.

import { PlanTable, parseCsv, headerDelimiter } from './plan-table.js';

const BAD_SHOWN = 1000;
const HEADER_BYTES = 64 * 1024;
const PASTE_NAME = '(pasted cells)';

const DOWNLOADS = {
  csv: { id: 'download-csv', file: 'quorbit-plan.csv', type: 'text/csv', label: 'CSV' },
  excel: { id: 'download-excel', file: 'quorbit-plan-excel.csv', type: 'text/csv', label: 'CSV for Excel' },
  json: { id: 'download-jsonl', file: 'quorbit-plan.jsonl', type: 'application/jsonl', label: 'JSON Lines' },
};

const $ = (id) => document.getElementById(id);
const numberText = (n) => Number(n).toLocaleString('en');
const plural = (n, one, many) => `${numberText(n)} ${n === 1 ? one : many}`;
const withoutProgramName = (line) => line.replace(/^quorbit-calc: /, '');

// The column names of a file's header row, for the group select, read by
// the core as the planner will read them.
async function headerNames(core, blob, encoding, delimiter) {
  const bytes = new Uint8Array(await blob.slice(0, HEADER_BYTES).arrayBuffer());
  return core.headerNames(bytes, encoding, delimiter);
}

export function initPlanner(core, catalog, makeWorker) {
  const form = $('planner');
  const fileInput = $('plan-file');
  const drop = $('plan-drop');
  const paste = $('plan-paste');
  const sourceName = $('plan-source-name');
  const scan = $('plan-scan');
  const group = $('plan-group');
  const progress = $('plan-progress');
  const startButton = $('plan-start');
  const cancelButton = $('plan-cancel');
  const status = $('plan-status');
  const badBox = $('plan-bad');
  const totalsBox = $('plan-totals');
  const notesList = $('plan-notes');
  const printNote = $('plan-print-note');
  const results = $('plan-results');
  const table = new PlanTable($('plan-scroll'), $('plan-table'));

  // The scan resolutions, and planning to a number of pixels instead.
  const calculatorScan = $('scan-res')?.value;
  for (const resolution of catalog.scannerResolutions) scan.add(new Option(resolution, resolution));
  scan.add(new Option('A target size in pixels (below)', 'target'));
  scan.value = catalog.scannerResolutions.includes(calculatorScan) ? calculatorScan : catalog.defaults.scanRes;

  let source = null; // { blob, name, pasted }
  let running = null; // { worker, display }
  let shown = null; // the plan on show: { source, options, header, parts, totals, complete }

  function say(text) {
    status.textContent = text;
  }

  function setRunning(run) {
    running = run;
    // The focus follows the button that can be pressed: Plan gives way to
    // Cancel while a plan runs, and takes it back after.
    const focusOn = document.activeElement;
    startButton.disabled = run !== null;
    cancelButton.disabled = run === null;
    if (run !== null && (focusOn === startButton || focusOn?.id?.startsWith('download-'))) cancelButton.focus();
    if (run === null && focusOn === cancelButton) startButton.focus();
    for (const { id } of Object.values(DOWNLOADS)) $(id).disabled = run !== null || !shown?.complete;
  }

  // The group select, from the source's header row.
  let headerRequest = 0;
  async function refreshGroups() {
    const request = ++headerRequest;
    const chosen = group.value;
    let names = [];
    if (source) {
      try {
        const encoding = source.pasted ? 'utf-8' : $('plan-encoding').value;
        names = await headerNames(core, source.blob, encoding, $('plan-delimiter').value);
      } catch {
        names = [];
      }
    }
    if (request !== headerRequest) return;
    group.replaceChildren(new Option('None', ''), ...names.map((name) => new Option(name, name)));
    group.value = names.includes(chosen) ? chosen : '';
  }

  function useSource(next) {
    source = next;
    sourceName.textContent = next
      ? next.pasted
        ? `Pasted cells, ${plural(next.blob.size, 'byte', 'bytes')}, will be planned.`
        : `File ${next.name}, ${plural(next.blob.size, 'byte', 'bytes')}, will be planned.`
      : 'No file chosen and nothing pasted.';
    refreshGroups();
  }

  fileInput.addEventListener('change', () => {
    const file = fileInput.files[0];
    if (file) useSource({ blob: file, name: file.name, pasted: false });
  });
  drop.addEventListener('click', () => fileInput.click());
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    drop.classList.add('plan-drop-over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('plan-drop-over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('plan-drop-over');
    const file = event.dataTransfer.files[0];
    if (file) useSource({ blob: file, name: file.name, pasted: false });
  });
  // Pasted cells are planned as a UTF-8 file of their own, taken a moment
  // after typing stops, or at once when the plan starts.
  let pasteTimer = 0;
  function takePaste() {
    clearTimeout(pasteTimer);
    pasteTimer = 0;
    if (paste.value.trim() !== '') {
      useSource({ blob: new Blob([paste.value], { type: 'text/plain' }), name: PASTE_NAME, pasted: true });
    } else if (source?.pasted) {
      useSource(null);
    }
  }
  paste.addEventListener('input', () => {
    clearTimeout(pasteTimer);
    pasteTimer = setTimeout(takePaste, 250);
  });
  $('plan-encoding').addEventListener('change', refreshGroups);
  $('plan-delimiter').addEventListener('change', refreshGroups);

  // A field's value refused: say why in the status and go to the field.
  function refuse(id, message) {
    const field = $(id);
    field.setAttribute('aria-invalid', 'true');
    say(message);
    field.focus();
    return null;
  }

  // The options for core.Plan from the form, or null (and a message) when one is refused.
  // The calculator's units, depth, print resolution and paper are the
  // defaults for the columns a file leaves out.
  function formOptions() {
    for (const field of form.querySelectorAll('[aria-invalid]')) field.removeAttribute('aria-invalid');
    const target = scan.value === 'target';
    const pixels = $('plan-pixels').value.trim();
    const optical = $('plan-optical').value.trim();
    const copies = $('plan-copies').value.trim();
    const delimiter = $('plan-delimiter').value;
    const decimalComma = $('plan-decimal-comma').checked;
    if (target && !core.isPositiveNumber(pixels)) {
      return refuse('plan-pixels', `Target pixels: ${pixels || 'nothing'} is not a number of pixels above zero.`);
    }
    if (optical !== '' && !core.isPositiveNumber(optical)) {
      return refuse('plan-optical', `Optical resolution: ${optical} is not a resolution above zero.`);
    }
    if (!/^[0-9]+$/.test(copies) || Number(copies) < 1 || Number(copies) > 1000) {
      return refuse('plan-copies', `Copies: ${copies || 'nothing'} is not a whole number from 1 to 1000.`);
    }
    if (decimalComma && delimiter === ',') {
      return refuse('plan-delimiter', 'Decimal commas need a delimiter other than the comma.');
    }
    const side = $('plan-target').value;
    const calculator = (id, fallback) => $(id)?.value || fallback;
    const checked = (id, fallback) => ($(id) ? $(id).checked : fallback);
    return {
      json: false,
      excel: false,
      decimalComma,
      delimiter,
      encoding: source.pasted ? 'utf-8' : $('plan-encoding').value,
      thousands: $('plan-thousands').value,
      longSide: target && side === 'long' ? pixels : '',
      shortSide: target && side === 'short' ? pixels : '',
      copies: Number(copies),
      groupBy: group.value,
      mm: checked('units-mm', catalog.defaults.units === 'mm'),
      scan: target ? catalog.defaults.scanRes : scan.value,
      depth: calculator('image-depth', catalog.defaults.imageDepth),
      print: calculator('print-res', catalog.defaults.printRes),
      a4: checked('paper-a4', catalog.defaults.paper === 'A4'),
      optical,
      resolutions: '',
      where: source.name,
    };
  }

  // Plans a source in a fresh worker. on: { start(header, notes), chunk(msg),
  // done(msg), failed(error, notes) }.
  function runWorker(blob, options, display, on) {
    const worker = makeWorker();
    setRunning({ worker, display });
    progress.max = Math.max(1, blob.size);
    progress.value = 0;
    const end = () => {
      worker.terminate();
      setRunning(null);
    };
    worker.onmessage = ({ data }) => {
      if (running?.worker !== worker) return;
      switch (data.type) {
        case 'progress':
          progress.value = data.read;
          break;
        case 'start':
          on.start(data.header, data.notes);
          break;
        case 'chunk':
          on.chunk(data);
          break;
        case 'done':
          progress.value = progress.max;
          end();
          on.done(data);
          break;
        case 'failed':
          end();
          on.failed(data.error, data.notes);
          break;
        default:
      }
    };
    worker.onerror = (event) => {
      if (running?.worker !== worker) return;
      event.preventDefault();
      end();
      on.failed(event.message || 'The planner stopped.', []);
    };
    worker.postMessage({ type: 'plan', file: blob, options });
  }

  function clearResults() {
    shown = null;
    table.clear();
    badBox.replaceChildren();
    totalsBox.replaceChildren();
    notesList.replaceChildren();
    printNote.textContent = '';
    if (results) results.hidden = true;
    setRunning(running);
  }

  function addNotes(notes) {
    for (const note of notes) {
      const item = document.createElement('li');
      item.textContent = withoutProgramName(note.replace(/\n$/, ''));
      notesList.append(item);
    }
  }

  // Bad rows: "quorbit-calc: WHERE:N: reason" (or "WHERE: line N: reason")
  // becomes "Line N: reason"; the first ones are listed, the rest counted.
  function badLister(where) {
    const summary = document.createElement('p');
    const list = document.createElement('ul');
    // The list scrolls: it takes the focus, so keys scroll it too.
    list.tabIndex = 0;
    list.setAttribute('aria-labelledby', 'plan-bad-title');
    badBox.replaceChildren(summary, list);
    const prefix = `quorbit-calc: ${where}`;
    let count = 0;
    const lineOf = /^(?::(\d+)|: line (\d+)):\s?(.*)$/;
    return {
      add(text) {
        const items = [];
        for (const line of text.split('\n')) {
          if (line === '') continue;
          count += 1;
          if (count > BAD_SHOWN) continue;
          const rest = line.startsWith(prefix) ? line.slice(prefix.length) : null;
          const match = rest === null ? null : lineOf.exec(rest);
          const item = document.createElement('li');
          item.textContent = match ? `Line ${match[1] || match[2]}: ${match[3]}` : withoutProgramName(line);
          items.push(item);
        }
        if (items.length > 0) list.append(...items);
        summary.textContent =
          count > BAD_SHOWN
            ? `${plural(count, 'row', 'rows')} not calculated; the first ${numberText(BAD_SHOWN)} are listed, ${numberText(count - BAD_SHOWN)} more are not.`
            : `${plural(count, 'row', 'rows')} not calculated.`;
      },
      get count() {
        return count;
      },
    };
  }

  // The subtotal and total records, as a table of their own.
  function showTotals(header, totals) {
    const delimiter = headerDelimiter(header);
    const columns = parseCsv(header.replace(/^\ufeff/, ''), delimiter)[0] || [];
    const records = parseCsv(totals, delimiter);
    if (records.length === 0) {
      totalsBox.textContent = 'No jobs to total.';
      return;
    }
    const wanted = ['record', 'group', 'jobs', 'copies', 'total_kb', 'total_mb', 'total_gb', 'total_tb'];
    const picked = wanted.map((name) => [name, columns.indexOf(name)]).filter(([, at]) => at >= 0);
    const totalsTable = document.createElement('table');
    const headRow = totalsTable.createTHead().insertRow();
    for (const [name] of picked) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name.replaceAll('_', ' ');
      headRow.append(th);
    }
    const body = totalsTable.createTBody();
    for (const record of records) {
      const row = body.insertRow();
      if (record[0] === 'total') row.className = 'plan-total';
      for (const [, at] of picked) row.insertCell().textContent = record[at] ?? '';
    }
    totalsBox.replaceChildren(totalsTable);
  }

  function planShown() {
    if (pasteTimer) takePaste();
    if (!source) {
      say('Choose a CSV file, drop one or paste cells first.');
      return;
    }
    const options = formOptions();
    if (!options) return;
    clearResults();
    const planned = { source, options, header: '', parts: [], totals: '', complete: false };
    shown = planned;
    if (results) results.hidden = false;
    const bad = badLister(options.where);
    say(`Planning ${source.pasted ? 'the pasted cells' : source.name}…`);
    runWorker(source.blob, options, true, {
      start(header, notes) {
        planned.header = header;
        table.begin(header);
        addNotes(notes);
      },
      chunk({ blob, records, err, notes }) {
        planned.parts.push(blob);
        table.append(blob, records);
        if (err) bad.add(err);
        addNotes(notes);
      },
      done({ totals, notes, rows, bad: badRows }) {
        planned.totals = totals;
        planned.complete = true;
        showTotals(planned.header, totals);
        addNotes(notes.length > 0 || notesList.children.length > 0 ? notes : ['None.']);
        if (bad.count === 0) badBox.textContent = 'None: every row was calculated.';
        setRunning(null);
        say(`Planned ${rows} ${rows === 1 ? 'row' : 'rows'}, ${badRows} not calculated`);
      },
      failed(error, notes) {
        clearResults();
        // The results are hidden: what was found first (such as the
        // encoding) goes before the error in the status, as quorbit-calc
        // says it before its error.
        const lines = [...notes, error || 'The plan failed.'];
        say(lines.map((line) => withoutProgramName(line.trim())).join(' '));
      },
    });
  }

  function save(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  }

  // A download is the plan on show in the chosen form: the CSV that is shown
  // is saved as it is, another form is planned afresh from the same source.
  function download(kind) {
    if (!shown?.complete || running) return;
    const { id, file, type, label } = DOWNLOADS[kind];
    if (kind === 'csv') {
      save(new Blob([shown.header, ...shown.parts, shown.totals], { type }), file);
      say(`Saved ${file}.`);
      return;
    }
    const options = { ...shown.options, json: kind === 'json', excel: kind === 'excel', decimalComma: false };
    const parts = [];
    let header = '';
    say(`Preparing the ${label} download…`);
    runWorker(shown.source.blob, options, false, {
      start(text) {
        header = text;
      },
      chunk({ blob }) {
        parts.push(blob);
      },
      done({ totals }) {
        save(new Blob([header, ...parts, totals], { type }), file);
        say(`Saved ${file}.`);
        $(id).focus();
      },
      failed(error) {
        say(withoutProgramName(error || 'The download failed.'));
      },
    });
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!running) planShown();
  });
  cancelButton.addEventListener('click', () => {
    if (!running) return;
    const { worker, display } = running;
    worker.terminate();
    setRunning(null);
    progress.value = 0;
    // A cancelled plan is not shown at all; a cancelled download leaves the plan shown.
    if (display) clearResults();
    say('Cancelled');
    startButton.focus();
  });
  for (const kind of Object.keys(DOWNLOADS)) $(DOWNLOADS[kind].id).addEventListener('click', () => download(kind));

  // Printing shows the rows drawn; say which when that is not all of them.
  window.addEventListener('beforeprint', () => {
    const { first, last } = table.drawn;
    printNote.textContent =
      table.total > last - first
        ? `Printed: rows ${numberText(first + 1)} to ${numberText(last)} of ${numberText(table.total)}. The downloads hold every row.`
        : '';
  });
  setRunning(null);
}
