// The menu of "Przykłady": a button that opens a list of the examples. Arrow
// keys, Home and End move through the list without opening anything; Enter,
// Space or a click opens the example; Escape, Tab or a click elsewhere closes
// the list.
import { connectMenuList } from './menu_list.js';

export function connectExamplesMenu(button, list, examples, onPick) {
  const items = examples.map((example, k) => {
    const item = document.createElement('li');
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.dataset.index = String(k);
    item.textContent = example.title;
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
  connectMenuList(list, items, {
    opener: button,
    onPick(k) {
      close(true);
      onPick(examples[k]);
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
