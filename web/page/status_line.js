// The status line, as the window's: the state of the page or of the run (a
// live region; a run-time error shown as an error), where the caret is, and
// the encoding the text is saved in. Its texts come from the core's table,
// so the place and the encoding are shown again when it is ready.
import { message } from './messages.js';

export class StatusLine {
  constructor(state, place, encoding) {
    Object.assign(this, { state, place, encoding, caret: [0, 1], encodingName: 'utf8' });
  }

  showState(text, error = false) {
    // Unchanged, the line is not written: the page repaints nothing.
    if (this.state.textContent !== text)
      this.state.textContent = text;
    this.state.classList.toggle('error', error);
  }

  // line 0-based, column 1-based
  showPlace(line, column) {
    this.caret = [line, column];
    this.place.textContent = message('caret_place', String(line + 1), String(column));
  }

  // 'utf8' or 'windows1250', as a text format names it
  showEncoding(name) {
    this.encodingName = name;
    this.encoding.textContent = message(`encoding_${name}`);
  }

  refresh() {
    this.showPlace(...this.caret);
    this.showEncoding(this.encodingName);
  }
}
