// The menu of "Przykłady": a button that opens a list of the examples. Arrow
// keys, Home and End move through the list without opening anything; Enter,
// Space or a click opens the example; Escape, Tab or a click elsewhere closes
// the list.
export function connectExamplesMenu(button, list, examples, onPick) {
  const items = examples.map((example, k) => {
    const item = document.createElement('li');
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.dataset.index = String(k);
    item.textContent = example.title;
    item.addEventListener('click', () => pick(k));
    return item;
  });
  list.replaceChildren(...items);

  const isOpen = () => !list.hidden;
  function open(focused) {
    list.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    items[(focused + items.length) % items.length].focus();
  }
  function close(refocus) {
    list.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    if (refocus)
      button.focus();
  }
  function pick(k) {
    close(true);
    onPick(examples[k]);
  }
  const focusedIndex = () => items.indexOf(document.activeElement);

  button.addEventListener('click', () => (isOpen() ? close(false) : open(0)));
  button.addEventListener('keydown', (event) => {
    const first = { ArrowDown: 0, ArrowUp: -1 }[event.key];
    if (first === undefined)
      return;
    event.preventDefault();
    open(first);
  });
  list.addEventListener('keydown', (event) => {
    const k = focusedIndex();
    const moves = { ArrowDown: k + 1, ArrowUp: k - 1, Home: 0, End: -1 };
    if (event.key in moves) {
      items[(moves[event.key] + items.length) % items.length].focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      pick(k);
    } else if (event.key === 'Escape') {
      close(true);
    } else {
      if (event.key === 'Tab')
        close(false);
      return;
    }
    event.preventDefault();
  });
  document.addEventListener('pointerdown', (event) => {
    if (isOpen() && !list.contains(event.target) && event.target !== button)
      close(false);
  });
}
