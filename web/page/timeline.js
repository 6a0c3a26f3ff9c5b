// Oś czasu: a slider over the steps of a stepped run, from the earliest one
// the core keeps to the newest taken, and one past it while the run can go
// on, which takes the next step; "Krok K z N" says where the run is. Moved by
// the user, it asks for that step; the core's views move it.
import { message } from './messages.js';

export class Timeline {
  // onChoose(step): the user chose the moment after `step`.
  constructor(element, { onChoose }) {
    this.input = element.querySelector('input');
    this.output = element.querySelector('output');
    this.input.addEventListener('input', () => onChoose(Number(this.input.value)));
    // A view that comes while the thumb is dragged leaves it under the pointer.
    this.input.addEventListener('pointerdown', () => { this.dragging = true; });
    const dropped = () => {
      if (!this.dragging)
        return;
      this.dragging = false;
      this.input.value = String(this.steps);
    };
    for (const type of ['pointerup', 'pointercancel', 'change'])
      this.input.addEventListener(type, dropped);
    this.dragging = false;
    this.steps = 0;
  }

  // The run is after step `steps`; from `earliest` to `newest` can be gone
  // to, and one past `newest` when the run `goesOn`.
  show({ steps, earliest, newest }, goesOn) {
    this.steps = steps;
    Object.assign(this.input, { min: String(earliest), max: String(newest + (goesOn ? 1 : 0)) });
    if (!this.dragging)
      this.input.value = String(steps);
    const text = message('timeline_step', String(steps), String(newest));
    this.input.setAttribute('aria-valuetext', text);
    this.output.textContent = text;
    this.input.disabled = !(goesOn || newest > earliest);
  }

  // The run ended: the slider stays where it is, disabled.
  end() {
    this.input.disabled = true;
  }
}
