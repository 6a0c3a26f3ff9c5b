// Przewiduj: while #predict is on, a step that has something to predict
// first asks its question under the editor; Enter in #prediction answers
// (an empty answer skips), Escape skips, and the step runs. #prediction-result
// (a live region) then says whether the answer was right, with the right
// answer and the calculation when it was not; #score keeps "Trafione: K/N".
export class PredictionPanel {
  // element: the bar (#prediction-bar); toggle: #predict.
  constructor(element, toggle) {
    this.element = element;
    this.toggle = toggle;
    this.asking = element.querySelector('.asking');
    this.question = element.querySelector('#prediction-question');
    this.field = element.querySelector('#prediction');
    this.result = element.querySelector('#prediction-result');
    this.score = element.querySelector('#score');
    this.go = null; // while a question waits: go(answer), which steps
    this.shownSteps = null; // the steps done in the view last shown
    this.field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        this.submit(event.key === 'Enter' ? this.field.value : '');
      }
    });
    toggle.addEventListener('change', () => {
      if (!this.on)
        this.cancel();
      this.element.hidden = !this.on || this.score.textContent === '';
    });
  }

  get on() { return this.toggle.checked; }
  get waiting() { return this.go !== null; }

  // A step forward from a pause before `question` (null: none): asks it
  // first while predicting, else `go()` steps at once. Asked again while the
  // question waits, it answers with what the field holds.
  step(question, go) {
    if (this.waiting) {
      this.submit(this.field.value);
    } else if (this.on && question) {
      this.go = go;
      this.question.textContent = question;
      this.field.value = '';
      this.asking.hidden = false;
      this.element.hidden = false;
      this.field.focus();
    } else {
      go(undefined);
    }
  }

  submit(text) {
    const go = this.go;
    this.cancel();
    go?.(text.trim() === '' ? undefined : text);
  }

  // The question goes unanswered, and the focus back to the editor.
  cancel() {
    if (!this.waiting)
      return;
    this.go = null;
    const hadFocus = this.element.contains(document.activeElement);
    this.asking.hidden = true;
    if (hadFocus)
      document.querySelector('#editor .cm-content')?.focus();
  }

  // A view of the stepped run: its verdict and score
  // (web/bridge/page_prediction.h).
  show({ steps, prediction, score }) {
    this.cancel();
    if (!score)
      return;
    if (steps !== this.shownSteps) {
      this.shownSteps = steps;
      this.result.textContent = prediction ? prediction.text : '';
      this.result.className = prediction ? (prediction.right ? 'right' : 'wrong') : '';
    }
    this.score.textContent = score.text;
    this.element.hidden = !this.on;
  }
}
