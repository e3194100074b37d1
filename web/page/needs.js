// The reverse question: which scan resolution gives an original the pixels
// or the print wanted. The answer is core.needs's, which is quorbit-calc
// needs --json's; it uses the calculator's units, depth, print resolution
// and paper.
import { currentChoices } from './calculator.js';

const $ = (id) => document.getElementById(id);

// quorbit-calc names its options in its messages; the page names its fields.
const FIELD_NAMES = [
  ['--original', 'Original'],
  ['--print-size', 'Print size'],
  ['--long-side', 'Pixels'],
  ['--short-side', 'Pixels'],
  ['--optical', "Scanner's optical resolution"],
  ['--resolutions', "Scanner's resolutions"],
];

function messageText(err) {
  // The pointer to the command line's help means nothing here.
  let text = err
    .split('\n')
    .filter((line) => line.trim() && !line.startsWith('Try '))
    .map((line) => line.replace(/^quorbit-calc:\s*/, ''))
    .join('\n');
  for (const [option, field] of FIELD_NAMES) text = text.split(option).join(field);
  return text;
}

function unitsName(units) {
  return units === 'in' ? 'inches' : 'millimetres';
}

function shortUnit(units) {
  return units === 'in' ? 'in' : 'mm';
}

const show = (value) => (value === null || value === undefined ? '–' : String(value));

// A list of term and description pairs.
function details(rows) {
  const list = document.createElement('dl');
  for (const [term, value] of rows) {
    const dt = document.createElement('dt');
    dt.textContent = term;
    const dd = document.createElement('dd');
    dd.textContent = value;
    list.append(dt, dd);
  }
  return list;
}

function answerRows(job) {
  const unit = shortUnit(job.units);
  const printUnit = shortUnit(job.print_units ?? job.units);
  const rows = [['Original', `${show(job.width)} x ${show(job.height)} ${unit}`]];
  if (job.print_size) rows.push(['Print wanted', `${job.print_size} ${unit} at ${job.print} dpi`]);
  if (job.long_side !== null && job.long_side !== undefined) rows.push(['Long side wanted', `${job.long_side} pixels`]);
  if (job.short_side !== null && job.short_side !== undefined) rows.push(['Short side wanted', `${job.short_side} pixels`]);
  rows.push(['Needed resolution', `${show(job.needed_resolution)} dpi`]);
  if (job.scan !== null) {
    rows.push(['Pixels (W x H)', `${show(job.pixel_width)} x ${show(job.pixel_height)} (${show(job.megapixels)} megapixels)`]);
    rows.push([job.size_warning ?? 'File size', `${show(job.size_mb)} MB (${show(job.size_kb)} KB) at ${job.depth} bits`]);
    rows.push([
      'Largest print',
      `${show(job.print_width)} x ${show(job.print_height)} ${printUnit} at ${job.print} dpi` +
        (job.orientation ? `, ${job.orientation}` : ''),
    ]);
    rows.push([
      `Percentage of ${job.paper}`,
      `${show(job.percent_of_paper_short_side)} % of its short side, ${show(job.percent_of_paper_long_side)} % of its long side`,
    ]);
  }
  return rows;
}

function showAnswer(result, answer) {
  result.dataset.json = answer.out ?? '';
  result.dataset.code = String(answer.code);
  result.classList.toggle('is-error', answer.code === 2);
  result.classList.toggle('is-short', answer.code === 1);
  if (answer.code === 2 || !answer.out) {
    const p = document.createElement('p');
    p.className = 'needs-error';
    p.textContent = messageText(answer.err || 'No answer.');
    result.replaceChildren(p);
    return;
  }
  const job = JSON.parse(answer.out);
  const heading = document.createElement('p');
  heading.className = 'needs-answer';
  const parts = [heading];
  if (answer.code === 1 || job.scan === null) {
    heading.textContent = 'Not enough: none of the scanner\'s resolutions reaches this.';
    const reason = document.createElement('p');
    reason.textContent = messageText(answer.err || (job.warnings ?? []).join('\n'));
    parts.push(reason);
  } else {
    heading.textContent = `Scan at ${job.scan} dpi.`;
    for (const warning of job.warnings ?? []) {
      const p = document.createElement('p');
      p.className = 'needs-warning';
      p.textContent = warning;
      parts.push(p);
    }
  }
  parts.push(details(answerRows(job)));
  result.replaceChildren(...parts);
}

export function initNeeds(core, catalog) {
  const form = $('needs');
  const target = $('needs-target');
  const result = $('needs-result');

  $('needs-formats').replaceChildren(
    ...catalog.formats.map((format) => {
      const option = document.createElement('option');
      option.value = format.name;
      option.label = `${format.width} x ${format.height} ${format.unit}${format.kind ? ` (${format.kind})` : ''}`;
      return option;
    }),
  );

  const showTarget = () => {
    const print = target.value === 'print';
    $('needs-pixels-field').hidden = print;
    $('needs-print-size-field').hidden = !print;
  };
  target.addEventListener('change', showTarget);
  showTarget();

  const showUnits = (units) => {
    for (const name of form.querySelectorAll('.units-name')) name.textContent = unitsName(units);
  };
  document.addEventListener('quorbit:units', (event) => showUnits(event.detail));
  showUnits(currentChoices().mm ? 'mm' : 'in');

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const choices = currentChoices();
    const kind = target.value;
    const pixels = $('needs-pixels').value.trim();
    const answer = core.needs({
      original: $('needs-original').value.trim(),
      printSize: kind === 'print' ? $('needs-print-size').value.trim() : '',
      longSide: kind === 'long' ? pixels : '',
      shortSide: kind === 'short' ? pixels : '',
      mm: choices.mm,
      depth: choices.depth,
      print: choices.print,
      a4: choices.a4,
      optical: $('needs-optical').value.trim(),
      resolutions: $('needs-resolutions').value.replace(/\s+/g, ''),
    });
    showAnswer(result, answer);
  });
  $('needs-run').disabled = false;
}
