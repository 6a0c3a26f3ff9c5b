// The menu of "Przykłady": a button that opens a list of the examples, in
// groups: the first without a caption, each other under its own (Zadania).
// Arrow keys, Home and End move through all the items without opening
// anything; Enter, Space or a click opens the example; Escape, Tab or a click
// elsewhere closes the list. A group is { label, items: [{ title }],
// pick(item), key }: each item's element gets data-KEY, the item's KEY or
// its index.
export function connectExamplesMenu(button, list, groups) {
  const entries = [];
  const shown = groups.map(({ label, items: groupItems, pick: onPick, key }) => {
    const elements = groupItems.map((example, k) => {
      const item = document.createElement('li');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.dataset[key] = example[key] ?? String(k);
      item.textContent = example.title;
      const n = entries.push(() => onPick(example)) - 1;
      item.addEventListener('click', () => pick(n));
      return item;
    });
    if (!label)
      return elements;
    const group = document.createElement('li');
    group.setAttribute('role', 'none');
    const caption = document.createElement('span');
    caption.className = 'menu-caption';
    caption.textContent = label;
    const inner = document.createElement('ul');
    inner.setAttribute('role', 'group');
    inner.setAttribute('aria-label', label);
    inner.append(...elements);
    group.append(caption, inner);
    return [group];
  });
  list.replaceChildren(...shown.flat());
  const items = [...list.querySelectorAll('[role=menuitem]')];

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
    entries[k]();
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
