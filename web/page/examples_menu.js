// The menu of "Przykłady": a button that opens a list of the examples, in
// groups: the first without a caption, each other under its own (Zadania).
// Arrow keys, Home and End move through all the items without opening
// anything; Enter, Space or a click opens the example; Escape, Tab or a click
// elsewhere closes the list. A group is { label, items: [{ title }],
// pick(item), key }: each item's element gets data-KEY, the item's KEY or
// its index.
import { connectMenuList } from './menu_list.js';

export function connectExamplesMenu(button, list, groups) {
  const entries = [];
  const shown = groups.map(({ label, items: groupItems, pick: onPick, key }) => {
    const elements = groupItems.map((example, k) => {
      const item = document.createElement('li');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.dataset[key] = example[key] ?? String(k);
      item.textContent = example.title;
      entries.push(() => onPick(example));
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
  connectMenuList(list, items, {
    opener: button,
    onPick(k) {
      close(true);
      entries[k]();
    },
    onClose: close,
  });

  button.addEventListener('click', () => (isOpen() ? close(false) : open(0)));
  button.addEventListener('keydown', (event) => {
    const first = { ArrowDown: 0, ArrowUp: -1 }[event.key];
    if (first === undefined)
      return;
    event.preventDefault();
    open(first);
  });
}
