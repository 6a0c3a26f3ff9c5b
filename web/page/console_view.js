// The console panel: the lines the core kept, and the keys typed into it.
// The lines are shown in blocks of block_lines, by their number in the run,
// and the browser lays out only the blocks in view, so that a program
// printing as fast as it can costs the page little. Every line but the
// console's last ends with its line break: the panel's text is the lines
// joined by line breaks.
import { message } from './messages.js';
import { ConsoleKeys } from './protocol.js';

const block_lines = 200;

export const droppedLinesText = (count) => message('page_lines_dropped', String(count));

export class ConsoleView {
  // onKey(text): a key for the core's console input; onStop(): Ctrl+C.
  constructor(element, { onKey, onStop }) {
    this.element = element;
    this.dropped = document.createElement('div');
    this.dropped.className = 'dropped';
    this.blocks = document.createElement('div');
    this.blocks.className = 'blocks';
    element.append(this.dropped, this.blocks);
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
    this.keptFrom = 0;   // the number of lines[0]
    this.lines = [];
    this.firstBlock = 0; // the number of the block blockElements[0] shows
    this.blockElements = [];
    this.blocks.replaceChildren();
    this.dropped.textContent = '';
    this.setWaiting(false);
  }

  setWaiting(waiting) {
    this.element.classList.toggle('waiting', waiting);
  }

  // Applies a batch from the core: { first, lines, keptFrom }.
  apply({ first, lines, keptFrom }) {
    const stuckToEnd = this.element.scrollTop + this.element.clientHeight >= this.element.scrollHeight - 4;
    const lastBefore = this.keptFrom + this.lines.length - 1;
    const dirty = new Set();
    if (keptFrom > this.keptFrom) {
      this.lines.splice(0, keptFrom - this.keptFrom);
      this.keptFrom = keptFrom;
      dirty.add(Math.floor(keptFrom / block_lines));
    }
    lines.forEach((text, k) => {
      const number = first + k;
      if (number < this.keptFrom)
        return;
      this.lines[number - this.keptFrom] = text;
      dirty.add(Math.floor(number / block_lines));
    });
    // The block that held the last line gains its line break.
    if (lastBefore >= this.keptFrom && this.keptFrom + this.lines.length - 1 > lastBefore)
      dirty.add(Math.floor(lastBefore / block_lines));
    this.showBlocks(dirty);
    this.dropped.textContent = this.keptFrom > 0 ? droppedLinesText(this.keptFrom) + '\n' : '';
    if (stuckToEnd)
      this.element.scrollTop = this.element.scrollHeight;
  }

  // Drops the lines from number `count` on, as a stepped run's step back does.
  cutBack(count) {
    if (count <= this.keptFrom) {
      this.clear();
      return;
    }
    if (count >= this.keptFrom + this.lines.length)
      return;
    this.lines.length = count - this.keptFrom;
    const lastBlock = Math.floor((count - 1) / block_lines);
    for (const element of this.blockElements.splice(lastBlock + 1 - this.firstBlock))
      element.remove();
    this.showBlocks(new Set([lastBlock]));
  }

  showBlocks(dirty) {
    const firstBlock = Math.floor(this.keptFrom / block_lines);
    const end = this.keptFrom + this.lines.length;
    for (const element of this.blockElements.splice(0, Math.max(firstBlock - this.firstBlock, 0)))
      element.remove();
    this.firstBlock = firstBlock;
    for (const block of dirty) {
      if (block < firstBlock)
        continue;
      while (this.firstBlock + this.blockElements.length <= block) {
        const element = document.createElement('div');
        element.className = 'block';
        this.blockElements.push(element);
        this.blocks.append(element);
      }
      const from = Math.max(block * block_lines, this.keptFrom);
      const to = Math.min((block + 1) * block_lines, end);
      const text = this.lines.slice(from - this.keptFrom, to - this.keptFrom).join('\n');
      this.blockElements[block - this.firstBlock].textContent = to < end ? text + '\n' : text;
    }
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
