// One zoom for the panes, as the window's: a number of points added to the
// text of the editor, the report, the hint, the console and every panel
// (style.css reads it as --zoom), within the window's bounds. Ctrl+plus,
// Ctrl+minus and Ctrl+0 change it while the focus is in a pane; elsewhere
// they are the browser's own zoom of the whole page. Kept for the visit.
const minStep = -4;
const maxStep = 14;
const storageKey = 'tarvik.zoom';
const changes = { '+': 1, '=': 1, '-': -1, _: -1, 0: null };

function stored() {
  try {
    return Number(sessionStorage.getItem(storageKey)) || 0;
  } catch {
    return 0; // storage refused: the zoom lasts as long as the page
  }
}

export function connectZoom(panes) {
  let step = 0;
  const set = (value) => {
    step = Math.min(Math.max(value, minStep), maxStep);
    document.documentElement.style.setProperty('--zoom', String(step));
    try {
      sessionStorage.setItem(storageKey, String(step));
    } catch { /* kept in the page only */ }
  };
  set(stored());
  // Before the editor's own keys.
  document.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || !(event.key in changes) || !panes.contains(document.activeElement))
      return;
    event.preventDefault();
    const change = changes[event.key];
    set(change === null ? 0 : step + change);
  }, true);
}
