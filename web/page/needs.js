// Placeholder until this part of the page is written.
export function initNeeds(core, catalog) {}
