// The keys and clicks of a menu: a list (role="menu") of items
// (role="menuitem", tabindex -1). The arrow keys, Home and End move through
// it; Enter, Space or a click picks an item; Escape, Tab or a click outside
// the list and its `opener` closes it. onPick(k); onClose(refocus), with
// refocus after Escape: the focus goes back where the menu came from.
export function connectMenuList(list, items, { opener = null, onPick, onClose }) {
  items.forEach((item, k) => item.addEventListener('click', () => onPick(k)));
  list.addEventListener('keydown', (event) => {
    const k = items.indexOf(document.activeElement);
    const moves = { ArrowDown: k + 1, ArrowUp: k - 1, Home: 0, End: -1 };
    if (event.key in moves) {
      items[(moves[event.key] + items.length) % items.length].focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      onPick(k);
    } else if (event.key === 'Escape') {
      onClose(true);
    } else {
      if (event.key === 'Tab')
        onClose(false);
      return;
    }
    event.preventDefault();
  });
  document.addEventListener('pointerdown', (event) => {
    if (!list.hidden && !list.contains(event.target) && event.target !== opener)
      onClose(false);
  });
}
