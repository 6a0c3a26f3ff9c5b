// Copying from the console, as in the window's: Ctrl+Shift+C copies the text
// selected in it, and its context menu (a right click, the menu key or
// Shift+F10) offers Kopiuj, disabled without a selection, and Zaznacz
// wszystko. Ctrl+C alone belongs to the console (console_view.js).
import { connectMenuList } from './menu_list.js';

// The part of the page's selection inside `element`, as text.
function selectedText(element) {
  const selection = getSelection();
  if (selection.rangeCount === 0 || selection.isCollapsed)
    return '';
  const range = selection.getRangeAt(0).cloneRange();
  const whole = document.createRange();
  whole.selectNodeContents(element);
  if (range.compareBoundaryPoints(Range.START_TO_START, whole) < 0)
    range.setStart(whole.startContainer, whole.startOffset);
  if (range.compareBoundaryPoints(Range.END_TO_END, whole) > 0)
    range.setEnd(whole.endContainer, whole.endOffset);
  return range.toString();
}

const copy = (text) => text && navigator.clipboard?.writeText(text).catch(() => {});

// `focusConsole()` gives the focus back to the console when the menu closes.
export function connectConsoleMenu(consoleElement, menu, focusConsole) {
  const items = [...menu.querySelectorAll('[role=menuitem]')];
  const [copyItem] = items;
  let chosenText = '';
  const commands = [
    () => copy(chosenText),
    () => getSelection().selectAllChildren(consoleElement.querySelector('.blocks')),
  ];

  function close(refocus) {
    menu.hidden = true;
    if (refocus)
      focusConsole();
  }
  connectMenuList(menu, items, {
    onPick(k) {
      if (items[k].getAttribute('aria-disabled') === 'true')
        return;
      close(true);
      commands[k]();
    },
    onClose: close,
  });

  consoleElement.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    chosenText = selectedText(consoleElement);
    copyItem.setAttribute('aria-disabled', String(chosenText === ''));
    // From the keyboard, the menu opens at the console's corner.
    const box = consoleElement.getBoundingClientRect();
    const [x, y] = event.clientX || event.clientY ? [event.clientX, event.clientY] : [box.left + 8, box.top + 8];
    menu.hidden = false;
    menu.style.left = `${Math.min(x, innerWidth - menu.offsetWidth - 4)}px`;
    menu.style.top = `${Math.min(y, innerHeight - menu.offsetHeight - 4)}px`;
    items[chosenText ? 0 : 1].focus();
  });

  document.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || !event.shiftKey || event.altKey || event.key.toLowerCase() !== 'c')
      return;
    const text = selectedText(consoleElement);
    if (text) {
      event.preventDefault();
      copy(text);
    }
  });
}
