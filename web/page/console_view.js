// The console panel: the lines the core kept, and what is typed into it.
// The lines are shown in blocks of block_lines, by their number in the run,
// and the browser lays out only the blocks in view, so that a program
// printing as fast as it can costs the page little. Every line but the
// console's last ends with its line break: the panel's text is the lines
// joined by line breaks.
//
// Typing goes to a text field at the console's end, which stays empty: its
// input events (keys, on-screen keyboards, input methods, dictation, paste)
// become the core's keys, which the core echoes into the lines.
import { message } from './messages.js';
import { ConsoleKeys } from './protocol.js';

const block_lines = 200;

export const droppedLinesText = (count) => message('page_lines_dropped', String(count));

// The keys of a text: its lines' characters, one key a line, and an Enter
// for each line break (CR LF, LF or CR).
function keysOf(text) {
  const keys = [];
  text.split(/\r\n?|\n/).forEach((line, k) => {
    if (k > 0)
      keys.push(ConsoleKeys.enter);
    if (line)
      keys.push(line);
  });
  return keys;
}

export class ConsoleView {
  // onKey(text): a key for the core's console input; onStop(): Ctrl+C while
  // running() (otherwise Ctrl+C copies, as anywhere).
  constructor(element, { onKey, onStop, running }) {
    this.element = element;
    this.onKey = onKey;
    this.dropped = document.createElement('div');
    this.dropped.className = 'dropped';
    this.blocks = document.createElement('div');
    this.blocks.className = 'blocks';
    this.input = document.createElement('textarea');
    this.input.id = 'console-input';
    this.input.rows = 1;
    this.input.setAttribute('aria-label', 'Dane dla programu');
    for (const [name, value] of [['autocomplete', 'off'], ['autocapitalize', 'off'], ['spellcheck', 'false']])
      this.input.setAttribute(name, value);
    element.append(this.dropped, this.blocks, this.input);
    this.pasted = [];
    this.clear();
    this.input.addEventListener('keydown', (event) => {
      const key = controlKey(event);
      if (key === undefined || (key === ConsoleKeys.stop && !running()))
        return;
      event.preventDefault();
      if (key === ConsoleKeys.stop)
        onStop();
      else
        onKey(key);
    });
    this.input.addEventListener('beforeinput', (event) => {
      const keys = inputKeys(event);
      if (keys === undefined)
        return;
      event.preventDefault();
      keys.forEach(onKey);
    });
    // A composition (an input method's, an on-screen keyboard's) is shown in
    // the field until it ends, then typed; so is text that came without a
    // beforeinput (a script's insertText, some keyboards).
    const typeField = () => {
      const typed = this.input.value;
      this.input.value = '';
      keysOf(typed).forEach(onKey);
    };
    this.input.addEventListener('compositionend', typeField);
    this.input.addEventListener('input', (event) => {
      if (!event.isComposing)
        typeField();
    });
    // Pasted lines go to the cins that wait for them, one at a time.
    this.input.addEventListener('paste', (event) => {
      event.preventDefault();
      this.pasted.push(...keysOf(event.clipboardData?.getData('text/plain') ?? ''));
      this.feedPasted();
    });
    // A click in the console gives its field the focus, unless it selected text.
    element.addEventListener('click', () => {
      if (getSelection().isCollapsed)
        this.focus();
    });
  }

  focus() {
    this.input.focus();
  }

  clear() {
    this.keptFrom = 0;   // the number of lines[0]
    this.lines = [];
    this.firstBlock = 0; // the number of the block blockElements[0] shows
    this.blockElements = [];
    this.blocks.replaceChildren();
    this.dropped.textContent = '';
    this.pasted = [];
    this.setWaiting(false);
  }

  setWaiting(waiting) {
    this.waiting = waiting;
    this.element.classList.toggle('waiting', waiting);
    this.feedPasted();
  }

  // Types the pasted keys while a cin waits, up to the Enter that answers it.
  feedPasted() {
    while (this.waiting && this.pasted.length > 0) {
      const key = this.pasted.shift();
      this.onKey(key);
      if (key === ConsoleKeys.enter)
        this.waiting = false;
    }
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

// The console's key for Ctrl+C (ConsoleKeys.stop), Enter or Backspace;
// undefined for the keys that type text, which come as input events, and for
// those the console leaves alone.
function controlKey(event) {
  // AltGr, which types letters such as "ą", comes with Ctrl on Windows.
  const control = event.ctrlKey && !event.getModifierState('AltGraph');
  // Ctrl+C alone, as in the window's console (where Ctrl+Shift+C copies).
  if (control && !event.altKey && !event.shiftKey && event.key.toLowerCase() === 'c')
    return ConsoleKeys.stop;
  if (control || event.metaKey || event.altKey || event.isComposing)
    return undefined;
  return { Backspace: ConsoleKeys.backspace, Enter: ConsoleKeys.enter }[event.key];
}

// The keys of an input event that types text, a line break or deletes the
// character before the caret; undefined for a composition, which goes on in
// the field, and for edits the console has no key for.
function inputKeys(event) {
  switch (event.inputType) {
  case 'insertText':
  case 'insertReplacementText':
  case 'insertFromDrop':
    return keysOf(event.data ?? event.dataTransfer?.getData('text/plain') ?? '');
  case 'insertLineBreak':
  case 'insertParagraph':
    return [ConsoleKeys.enter];
  case 'deleteContentBackward':
    return [ConsoleKeys.backspace];
  case 'insertCompositionText':
    return undefined;
  default:
    return [];
  }
}
