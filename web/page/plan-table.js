// The plan's table: a real <table> whose body holds only the rows in view
// and a few either side, between two spacer rows that give the scroll box
// its full height. The rows stay in the plan's chunk Blobs; a chunk is read
// and parsed when its rows come into view, and a few parsed chunks are kept.

const OVERSCAN = 8;
const CACHE_CHUNKS = 6;
// Browsers cap an element's height (about 16.7 or 33.5 million pixels); a
// taller plan scrolls through a box of this height, its rows spread over it.
const MAX_SCROLL_PX = 8_000_000;

// The records of a CSV text, each an array of cells: quoted cells may hold
// the delimiter, doubled quotes and line breaks. A trailing CR of a CRLF
// line end is dropped.
export function parseCsv(text, delimiter) {
  const records = [];
  let cells = [];
  let cell = '';
  let quoted = false;
  const d = delimiter.charCodeAt(0);
  for (let i = 0; i < text.length; i += 1) {
    const c = text.charCodeAt(i);
    if (quoted) {
      if (c === 34) {
        if (text.charCodeAt(i + 1) === 34) {
          cell += '"';
          i += 1;
        } else {
          quoted = false;
        }
      } else {
        cell += text[i];
      }
    } else if (c === 34) {
      quoted = true;
    } else if (c === d) {
      cells.push(cell);
      cell = '';
    } else if (c === 10) {
      cells.push(cell);
      records.push(cells);
      cells = [];
      cell = '';
    } else if (!(c === 13 && text.charCodeAt(i + 1) === 10)) {
      cell += text[i];
    }
  }
  if (cell !== '' || cells.length > 0) {
    cells.push(cell);
    records.push(cells);
  }
  return records;
}

// The output's delimiter, read from its header: the character after "record".
export function headerDelimiter(header) {
  const at = header.indexOf('record');
  return at >= 0 ? header.charAt(at + 'record'.length) : ',';
}

export class PlanTable {
  // scroller: the focusable box that scrolls; table: the <table> in it.
  constructor(scroller, table) {
    this.scroller = scroller;
    this.table = table;
    this.thead = table.tHead || table.createTHead();
    this.tbody = table.tBodies[0] || table.createTBody();
    this.rowHeight = 0;
    this.pending = false;
    this.scroller.addEventListener('scroll', () => this.schedule());
    window.addEventListener('resize', () => this.schedule());
    this.clear();
  }

  // An empty table, its header and body gone.
  clear() {
    this.columns = [];
    this.delimiter = ',';
    this.chunks = []; // { blob, first, count }
    this.total = 0;
    this.cache = new Map(); // chunk index → parsed records, oldest first
    this.loading = new Map(); // chunk index → Promise
    this.generation = (this.generation || 0) + 1;
    this.thead.replaceChildren();
    this.tbody.replaceChildren();
    this.drawnRows = null;
    this.table.removeAttribute('aria-rowcount');
    this.scroller.hidden = true;
    this.shown = { first: 0, last: 0 };
  }

  // A new plan: the output's header line gives the columns and the delimiter.
  begin(header) {
    this.clear();
    this.delimiter = headerDelimiter(header);
    this.columns = parseCsv(header.replace(/^\ufeff/, ''), this.delimiter)[0] || [];
    const row = document.createElement('tr');
    row.setAttribute('aria-rowindex', '1');
    for (const name of this.columns) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name.replaceAll('_', ' ');
      row.append(th);
    }
    this.thead.append(row);
    this.scroller.hidden = false;
    this.schedule();
  }

  // One more chunk of result rows, in input order.
  append(blob, count) {
    if (count <= 0) return;
    this.chunks.push({ blob, first: this.total, count });
    this.total += count;
    this.schedule();
  }

  // The rows currently drawn (for the printed note): { first, last } 0-based, last exclusive.
  get drawn() {
    return this.shown;
  }

  schedule() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.render();
    });
  }

  chunkIndexOf(row) {
    let lo = 0;
    let hi = this.chunks.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (this.chunks[mid].first <= row) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  }

  // Parsed records of a chunk, or null while it loads (a render follows).
  records(index) {
    const hit = this.cache.get(index);
    if (hit) {
      this.cache.delete(index);
      this.cache.set(index, hit);
      return hit;
    }
    if (!this.loading.has(index)) {
      const generation = this.generation;
      const load = this.chunks[index].blob.text().then((text) => {
        if (generation !== this.generation) return;
        this.loading.delete(index);
        this.cache.set(index, parseCsv(text, this.delimiter));
        while (this.cache.size > CACHE_CHUNKS) this.cache.delete(this.cache.keys().next().value);
        this.schedule();
      });
      this.loading.set(index, load);
    }
    return null;
  }

  spacer(height) {
    const row = document.createElement('tr');
    row.className = 'plan-spacer';
    row.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = Math.max(1, this.columns.length);
    row.style.height = `${height}px`;
    row.append(cell);
    return row;
  }

  render() {
    // Printing keeps the rows drawn: the box has no height limit there.
    if (this.scroller.hidden || matchMedia('print').matches) return;
    this.table.setAttribute('aria-rowcount', String(this.total + 1));
    const rowHeight = this.rowHeight || 28;
    const headHeight = this.thead.offsetHeight || rowHeight;
    const view = Math.max(rowHeight, this.scroller.clientHeight - headHeight);
    const fullHeight = this.total * rowHeight;
    const boxHeight = Math.min(fullHeight, MAX_SCROLL_PX);
    // Where the view's top is, in rows; spread evenly when the box is capped.
    const scrollable = Math.max(1, boxHeight - view);
    const top = Math.min(this.scroller.scrollTop, scrollable);
    const rowAtTop = boxHeight < fullHeight ? (top / scrollable) * Math.max(0, this.total - view / rowHeight) : top / rowHeight;
    const firstInView = Math.floor(rowAtTop);
    const first = Math.max(0, firstInView - OVERSCAN);
    const last = Math.min(this.total, firstInView + Math.ceil(view / rowHeight) + 1 + OVERSCAN);

    // The rows drawn sit where the view is: the top spacer takes the box's
    // height above them, the bottom one the rest.
    const above = Math.max(0, top - (rowAtTop - first) * rowHeight);
    const below = Math.max(0, boxHeight - above - (last - first) * rowHeight);
    // More rows arriving below the view change only the spacers' heights.
    if (this.drawnRows && this.shown.first === first && this.shown.last === last && this.drawnRows.complete) {
      this.drawnRows.top.style.height = `${above}px`;
      this.drawnRows.bottom.style.height = `${below}px`;
      return;
    }
    const rows = [];
    let complete = true;
    for (let i = first; i < last; i += 1) {
      const index = this.chunkIndexOf(i);
      const records = this.records(index);
      if (!records) complete = false;
      const tr = document.createElement('tr');
      tr.setAttribute('aria-rowindex', String(i + 2));
      if (i % 2 === 1) tr.className = 'plan-stripe';
      const cells = records ? records[i - this.chunks[index].first] || [] : null;
      for (let c = 0; c < this.columns.length; c += 1) {
        const td = document.createElement('td');
        td.textContent = cells ? cells[c] ?? '' : c === 0 ? '…' : '';
        tr.append(td);
      }
      rows.push(tr);
    }
    const topSpacer = this.spacer(above);
    const bottomSpacer = this.spacer(below);
    this.tbody.replaceChildren(topSpacer, ...rows, bottomSpacer);
    this.drawnRows = { top: topSpacer, bottom: bottomSpacer, complete };
    this.shown = { first, last };

    // The real row height, once rows are drawn (zoom and fonts change it).
    if (rows.length > 0) {
      const measured = rows[0].getBoundingClientRect().height;
      if (measured > 0 && Math.abs(measured - rowHeight) > 0.5) {
        this.rowHeight = measured;
        this.schedule();
      }
    }
  }
}
