// Placeholder until this part of the page is written.
export function initCalculator(core, catalog) {}
