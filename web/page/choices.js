// The five remembered choices: units, scan resolution, image depth, print
// resolution and paper. They are kept in the browser's localStorage under
// the settings keys the catalog names, in the texts the desktop program
// stores: "True"/"False" for millimetres and A4, a list item's text for the
// three lists.

const SWITCHES = {
  units: { on: 'mm', off: 'in' },
  paper: { on: 'A4', off: 'A3' },
};

// The list each list choice must be an item of.
function listItems(catalog, name) {
  switch (name) {
    case 'scanRes': return catalog.scannerResolutions;
    case 'imageDepth': return catalog.imageDepths;
    case 'printRes': return catalog.printResolutions;
    default: return null;
  }
}

function storage() {
  // Some browsers refuse storage for pages opened from a file, or in private
  // windows: the choices then simply last as long as the page.
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

// A stored truth text: "True" or a number other than zero is true, "False"
// or zero is false, and the empty text keeps the default. Anything else is
// unreadable and keeps the default too.
function readTruth(text) {
  if (text === 'True') return true;
  if (text === 'False') return false;
  if (/^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$/.test(text)) return Number(text) !== 0;
  return null;
}

// The choices to start with: each stored value that can be used, otherwise
// the catalog's default. Returns { units: 'mm'|'in', scanRes, imageDepth,
// printRes, paper: 'A4'|'A3' }.
export function loadChoices(catalog) {
  const store = storage();
  const choices = { ...catalog.defaults };
  for (const [name, key] of Object.entries(catalog.choiceKeys)) {
    let text = null;
    try {
      text = store ? store.getItem(key) : null;
    } catch {
      text = null;
    }
    if (text === null) continue;
    if (SWITCHES[name]) {
      const truth = readTruth(text);
      if (truth !== null) choices[name] = truth ? SWITCHES[name].on : SWITCHES[name].off;
    } else {
      const items = listItems(catalog, name);
      if (items && items.includes(text)) choices[name] = text;
    }
  }
  return choices;
}

// Stores one choice ('units' as 'mm'|'in', 'paper' as 'A4'|'A3', the lists
// as their item text).
export function saveChoice(catalog, name, value) {
  const key = catalog.choiceKeys[name];
  const store = storage();
  if (!key || !store) return;
  const text = SWITCHES[name] ? (value === SWITCHES[name].on ? 'True' : 'False') : String(value);
  try {
    store.setItem(key, text);
  } catch {
    // A full or refused store keeps the choice for this visit only.
  }
}
