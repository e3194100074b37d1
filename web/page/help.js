// The five help pages, as tabs over five sections: General, Scan Area,
// Quality, File and Print, with the catalog's texts. The calculator's Help
// links open a page; printing shows all five.

const PAGE_IDS = ['help-general', 'help-scan-area', 'help-quality', 'help-file', 'help-print'];

// The catalog's page text in this page: its heading one level below the
// Help heading, and no marker where the desktop window puts its picture.
function pageContent(html) {
  const template = document.createElement('template');
  template.innerHTML = html;
  const content = template.content;
  const walker = document.createTreeWalker(content, NodeFilter.SHOW_COMMENT);
  const comments = [];
  while (walker.nextNode()) comments.push(walker.currentNode);
  for (const comment of comments) comment.remove();
  for (const h1 of content.querySelectorAll('h1')) {
    const h3 = document.createElement('h3');
    h3.append(...h1.childNodes);
    h1.replaceWith(h3);
  }
  for (const table of content.querySelectorAll('table')) table.setAttribute('role', 'presentation');
  return content;
}

// The tab name: "General" from "Quorbit Help (General)", or the title itself.
function tabName(title, fallback) {
  const inBrackets = /\(([^)]+)\)\s*$/.exec(title ?? '');
  return inBrackets ? inBrackets[1] : title || fallback;
}

export function initHelp(catalog) {
  const tabList = document.querySelector('#help [role="tablist"]');
  const pages = PAGE_IDS.map((id) => document.getElementById(id));
  const tabs = pages.map((page, i) => {
    const entry = catalog.help[i] ?? { title: page.dataset.title, html: '' };
    page.replaceChildren(pageContent(entry.html));
    page.setAttribute('role', 'tabpanel');
    page.tabIndex = 0;
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.id = `${page.id}-tab`;
    tab.setAttribute('role', 'tab');
    tab.setAttribute('aria-controls', page.id);
    tab.textContent = tabName(entry.title, page.dataset.title);
    page.setAttribute('aria-labelledby', tab.id);
    return tab;
  });
  tabList.replaceChildren(...tabs);

  const select = (index, focus) => {
    tabs.forEach((tab, i) => {
      const selected = i === index;
      tab.setAttribute('aria-selected', String(selected));
      tab.tabIndex = selected ? 0 : -1;
      pages[i].hidden = !selected;
    });
    if (focus) tabs[index].focus();
  };

  tabs.forEach((tab, i) => {
    tab.addEventListener('click', () => select(i, false));
    // Arrow keys, Home and End move between the tabs.
    tab.addEventListener('keydown', (event) => {
      const moves = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: tabs.length - 1 };
      if (!(event.key in moves)) return;
      event.preventDefault();
      select((moves[event.key] + tabs.length) % tabs.length, true);
    });
  });

  // A Help link opens its page and takes the focus there.
  const openFromHash = () => {
    const index = PAGE_IDS.indexOf(location.hash.slice(1));
    if (index >= 0) select(index, false);
    return index;
  };
  for (const link of document.querySelectorAll('a[data-help]')) {
    link.addEventListener('click', (event) => {
      const index = PAGE_IDS.indexOf(link.dataset.help);
      if (index < 0) return;
      event.preventDefault();
      select(index, false);
      history.replaceState(null, '', `#${PAGE_IDS[index]}`);
      document.getElementById('help').scrollIntoView({ block: 'start' });
      pages[index].focus({ preventScroll: true });
    });
  }
  window.addEventListener('hashchange', openFromHash);
  if (openFromHash() < 0) select(0, false);
}
