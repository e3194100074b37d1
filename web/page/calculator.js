// The calculator form: the window's entries, choices and results. Results
// come when the form is submitted (the Enter button or the Enter key), as in
// the window; a change of a choice blanks the results it makes stale, and a
// mouse click into an entry box blanks them all.
import { loadChoices, saveChoice } from './choices.js';

const $ = (id) => document.getElementById(id);

// What a change makes stale.
const DEPTH = 1;
const PAPER = 2;
const PRINT_RES = 4;
const SCAN = 8; // units or scan resolution
const ENTRY_CLICK = 16;

// Each result: its element, the field of core.calculate's answer it shows,
// the changes that blank it, and the catalog's caption it shows when blank.
const RESULTS = [
  { id: 'file-size-label', field: 'LabelFilesize', blankedOn: SCAN | ENTRY_CLICK, caption: 'fileSizeLabel' },
  { id: 'file-size-kb', field: 'TextFileSizeKB', blankedOn: DEPTH | SCAN | ENTRY_CLICK },
  { id: 'file-size-mb', field: 'TextFileSizeMB', blankedOn: DEPTH | SCAN | ENTRY_CLICK },
  { id: 'file-dim', field: 'TextFileDim', blankedOn: SCAN | ENTRY_CLICK },
  { id: 'print-width', field: 'TextPrintWidth', blankedOn: PRINT_RES | SCAN | ENTRY_CLICK },
  { id: 'print-height', field: 'TextPrintHeight', blankedOn: PRINT_RES | SCAN | ENTRY_CLICK },
  { id: 'perc-width', field: 'TextPercWidth', blankedOn: PAPER | PRINT_RES | SCAN | ENTRY_CLICK },
  { id: 'perc-width-label', field: 'LabelWidth2', blankedOn: ENTRY_CLICK },
  { id: 'perc-height', field: 'TextPercHeight', blankedOn: PAPER | PRINT_RES | SCAN | ENTRY_CLICK },
  { id: 'perc-height-label', field: 'LabelHeight2', blankedOn: ENTRY_CLICK },
  { id: 'orientation', field: 'LabelOrientation', blankedOn: ENTRY_CLICK },
];

// The three lists: element, catalog list, remembered choice, what a change makes stale.
const LISTS = [
  { id: 'scan-res', items: 'scannerResolutions', choice: 'scanRes', makes: SCAN },
  { id: 'image-depth', items: 'imageDepths', choice: 'imageDepth', makes: DEPTH },
  { id: 'print-res', items: 'printResolutions', choice: 'printRes', makes: PRINT_RES },
];

// The two option pairs.
const OPTIONS = [
  { name: 'units', choice: 'units', makes: SCAN },
  { name: 'paper', choice: 'paper', makes: PAPER },
];

const HINT_TIME_MS = 4000;
let captions = {};

function blankResults(change) {
  for (const result of RESULTS) {
    if (result.blankedOn & change) $(result.id).value = captions[result.caption] ?? '';
  }
}

// What an entry box lets through when typed, as the window's key filter:
// the catalog's characters (the full stop, the digits and the colon).
function typeableTest(characters) {
  const allowed = new Set(characters ?? '.0123456789:');
  return { test: (text) => [...text].every((c) => allowed.has(c)) };
}

function fillList(select, items, selected) {
  select.replaceChildren(...items.map((text) => new Option(text, text, false, text === selected)));
}

function checkedValue(form, name) {
  const checked = form.querySelector(`input[name="${name}"]:checked`);
  return checked ? checked.value : '';
}

// The short, non-modal hint under the entries; it fades after a while.
function makeHint(element) {
  let timer = 0;
  return (text) => {
    clearTimeout(timer);
    element.textContent = text;
    if (text) timer = setTimeout(() => { element.textContent = ''; }, HINT_TIME_MS);
  };
}

// The entry rule of one box: typed characters must be typeable, and typing
// stops at the length limit. Pasted or dropped text is kept as it comes, even
// when longer (the calculation then judges it); it takes no more typing.
function guardEntry(box, limit, typeable, hint) {
  let accepted = box.value;
  const refuse = (data) => {
    const shown = data.length === 1 ? `"${data}"` : 'That text';
    hint(`${shown} cannot be typed here: a size takes digits and a full stop.`);
  };
  box.addEventListener('beforeinput', (event) => {
    const type = event.inputType;
    if (type !== 'insertText' && type !== 'insertReplacementText') return;
    const data = event.data ?? '';
    if (!typeable.test(data)) {
      event.preventDefault();
      refuse(data);
      return;
    }
    const selected = (box.selectionEnd ?? 0) - (box.selectionStart ?? 0);
    if (box.value.length - selected + data.length > limit) {
      event.preventDefault();
      hint(`At most ${limit} characters.`);
    }
  });
  // Text from an input method cannot be stopped before it arrives: take back
  // what the rule refuses. Only the new text is judged, so a pasted text
  // keeps taking typed characters within the limit.
  const breaksRule = (data) => !typeable.test(data ?? '') || box.value.length > Math.max(limit, accepted.length);
  box.addEventListener('input', (event) => {
    if (event.isComposing) return; // judged when the composition ends
    const type = event.inputType ?? '';
    const typed = type === 'insertText' || type === 'insertCompositionText' || type === 'insertReplacementText';
    if (typed && breaksRule(event.data)) {
      box.value = accepted;
      refuse(event.data ?? '');
      return;
    }
    accepted = box.value;
  });
  box.addEventListener('compositionend', (event) => {
    if (breaksRule(event.data)) {
      box.value = accepted;
      refuse(event.data ?? '');
    } else {
      accepted = box.value;
    }
  });
  // Emptied by the calculation or set by script.
  return (text) => { box.value = text; accepted = text; };
}

function showWarnings(element, title, warnings) {
  element.replaceChildren();
  if (warnings.length === 0) {
    element.hidden = true;
    return;
  }
  const heading = document.createElement('h3');
  heading.textContent = title;
  // Each warning keeps its "\r\n": the paragraph shows it as a line break.
  const paragraphs = warnings.map((text) => {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  });
  element.hidden = false;
  element.replaceChildren(heading, ...paragraphs);
}

export function initCalculator(core, catalog) {
  const form = $('calculator');
  const width = $('width');
  const height = $('height');
  const warnings = $('warnings');
  const hint = makeHint($('entry-hint'));
  const limit = catalog.entryLengthLimit ?? 4;
  const typeable = typeableTest(catalog.entryCharacters);
  const setWidth = guardEntry(width, limit, typeable, hint);
  const setHeight = guardEntry(height, limit, typeable, hint);
  captions = { fileSizeLabel: catalog.fileSizeLabel ?? 'File size' };
  warnings.hidden = true;

  const choices = loadChoices(catalog);
  for (const list of LISTS) {
    const select = $(list.id);
    fillList(select, catalog[list.items], choices[list.choice]);
    select.addEventListener('change', () => {
      saveChoice(catalog, list.choice, select.value);
      blankResults(list.makes);
    });
    // Enter in a list presses the Enter button, as in the window.
    select.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        form.requestSubmit();
      }
    });
  }
  for (const option of OPTIONS) {
    for (const radio of form.querySelectorAll(`input[name="${option.name}"]`)) {
      radio.checked = radio.value === choices[option.choice];
      radio.addEventListener('change', () => {
        if (!radio.checked) return;
        saveChoice(catalog, option.choice, radio.value);
        blankResults(option.makes);
        document.dispatchEvent(new CustomEvent('quorbit:units', { detail: checkedValue(form, 'units') }));
      });
    }
  }

  // A mouse click into an entry box blanks every result; moving in with the
  // keyboard and typing blanks nothing.
  for (const box of [width, height]) {
    box.addEventListener('click', () => blankResults(ENTRY_CLICK));
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    $('orientation').value = ' ';
    const out = core.calculate({
      width: width.value,
      height: height.value,
      mm: checkedValue(form, 'units') === 'mm',
      scan: $('scan-res').value,
      depth: $('image-depth').value,
      print: $('print-res').value,
      a4: checkedValue(form, 'paper') === 'A4',
    });
    if (out.EmptyTextWidthz) setWidth('');
    if (out.EmptyTextHeightz) setHeight('');
    showWarnings(warnings, catalog.warningTitle, out.Warnings ?? []);
    for (const result of RESULTS) $(result.id).value = out[result.field] ?? '';
  });

  // Start with the window's blank results; the button waited for the core.
  blankResults(~0);
  $('calculate').disabled = false;
  document.dispatchEvent(new CustomEvent('quorbit:units', { detail: checkedValue(form, 'units') }));
}

// The calculator's current choices, for the other forms of the page.
export function currentChoices() {
  const form = $('calculator');
  return {
    mm: checkedValue(form, 'units') === 'mm',
    depth: $('image-depth').value,
    print: $('print-res').value,
    a4: checkedValue(form, 'paper') === 'A4',
  };
}
