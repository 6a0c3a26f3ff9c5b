// The console panel: the lines the core kept, one text node each (every line
// but the first begins with its line break, so that the panel's text is the
// lines joined by line breaks), and the keys typed into it.
import { ConsoleKeys } from './protocol.js';

export const droppedLinesText = (count) => `Pominięto wcześniejsze wiersze: ${count}`;

export class ConsoleView {
  // onKey(text): a key for the core's console input; onStop(): Ctrl+C.
  constructor(element, { onKey, onStop }) {
    this.element = element;
    this.dropped = document.createElement('span');
    this.dropped.className = 'dropped';
    this.lines = document.createElement('span');
    element.append(this.dropped, this.lines);
    this.clear();
    element.addEventListener('keydown', (event) => {
      const key = typedKey(event);
      if (key === ConsoleKeys.stop)
        onStop();
      else if (key !== undefined)
        onKey(key);
      else
        return;
      event.preventDefault();
    });
  }

  clear() {
    this.keptFrom = 0;
    this.nodes = [];
    this.lines.replaceChildren();
    this.dropped.textContent = '';
    this.setWaiting(false);
  }

  setWaiting(waiting) {
    this.element.classList.toggle('waiting', waiting);
  }

  // Applies a batch from the core: { first, lines, keptFrom }.
  apply({ first, lines, keptFrom }) {
    const stuckToEnd = this.element.scrollTop + this.element.clientHeight >= this.element.scrollHeight - 4;
    this.dropBefore(keptFrom);
    lines.forEach((text, k) => {
      const index = first + k - this.keptFrom;
      if (index < 0)
        return;
      const data = index === 0 ? text : '\n' + text;
      if (index < this.nodes.length) {
        this.nodes[index].data = data;
      } else {
        const node = document.createTextNode(data);
        this.nodes.push(node);
        this.lines.append(node);
      }
    });
    this.dropped.textContent = this.keptFrom > 0 ? droppedLinesText(this.keptFrom) + '\n' : '';
    if (stuckToEnd)
      this.element.scrollTop = this.element.scrollHeight;
  }

  dropBefore(keptFrom) {
    const count = Math.min(keptFrom - this.keptFrom, this.nodes.length);
    if (count <= 0)
      return;
    for (const node of this.nodes.splice(0, count))
      node.remove();
    this.keptFrom = keptFrom;
    if (this.nodes.length > 0)
      this.nodes[0].data = this.nodes[0].data.slice(1);
  }
}

// The text a key stands for in the console's input, ConsoleKeys.stop for
// Ctrl+C, or undefined for a key the console leaves alone.
function typedKey(event) {
  // AltGr, which types letters such as "ą", comes with Ctrl on Windows.
  const control = event.ctrlKey && !event.getModifierState('AltGraph');
  if (control && !event.altKey && event.key.toLowerCase() === 'c')
    return ConsoleKeys.stop;
  if (control || event.metaKey)
    return undefined;
  if (event.key === 'Backspace')
    return ConsoleKeys.backspace;
  if (event.key === 'Enter')
    return ConsoleKeys.enter;
  return [...event.key].length === 1 ? event.key : undefined;
}
