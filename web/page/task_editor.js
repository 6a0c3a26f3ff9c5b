// "Nowe zadanie", as the window's: the statement, the cases (input, expected
// output, hidden), the expected outputs filled from the model solution (the
// program in the editor, run by the worker on each case with the grader's
// limits) after a review, and the pack saved whole or as the learners' copy.
// The core checks the copy as the desktop checks a save before the worker
// zips it; nothing is downloaded unless the check passed. A chunk of its own,
// loaded when the editor is first opened.
import { message } from './messages.js';

const layout = `
<h2 id="task-editor-title">Nowe zadanie</h2>
<div class="fields">
  <label for="task-editor-statement">Treść zadania (tytuł w pierwszym wierszu, Markdown)</label>
  <textarea id="task-editor-statement" rows="5"></textarea>
  <div class="cases">
    <div class="list">
      <label for="task-editor-cases">Testy</label>
      <select id="task-editor-cases" size="6"></select>
      <div><button type="button" class="add">Dodaj test</button> <button type="button" class="remove">Usuń test</button></div>
    </div>
    <div class="case">
      <label for="task-editor-name">Nazwa testu</label>
      <input id="task-editor-name" autocomplete="off">
      <label><input type="checkbox" class="hidden-case"> Test ukryty (zapisany w ukryte/)</label>
      <label for="task-editor-input">Dane wejściowe</label>
      <textarea id="task-editor-input" rows="3" spellcheck="false"></textarea>
      <label for="task-editor-expected">Oczekiwany wynik (konsola programu)</label>
      <textarea id="task-editor-expected" rows="3" spellcheck="false"></textarea>
    </div>
  </div>
  <div><button type="button" class="fill">Wypełnij oczekiwane z wzorca</button></div>
  <section class="review" aria-labelledby="task-editor-review-title" hidden>
    <h3 id="task-editor-review-title">Wyniki wzorca do przejrzenia</h3>
    <pre tabindex="0" aria-labelledby="task-editor-review-title"></pre>
    <button type="button" class="keep">Zachowaj wyniki</button> <button type="button" class="discard">Odrzuć</button>
  </section>
  <div>
    <button type="button" class="save">Zapisz paczkę (.zip)</button>
    <button type="button" class="save-learners">Zapisz dla uczniów</button>
    <label><input type="checkbox" class="without-hidden"> Bez testów ukrytych (i ich wyników)</label>
  </div>
  <h3 id="task-editor-messages-title">Komunikaty</h3>
  <pre class="messages" role="status" tabindex="0" aria-labelledby="task-editor-messages-title"></pre>
</div>
<menu><button type="button" class="close">Zamknij</button></menu>`;

const copies = { teacher: 0, learners: 1, learnersWithoutHidden: 2 };

const caseTitle = (c) => (c.name === '' ? '(bez nazwy)' : c.name) + (c.hidden ? ' (ukryty)' : '');

// The first name of the form 01, 02, … not taken yet.
function nextName(cases) {
  for (let k = 1; ; k++) {
    const name = String(k).padStart(2, '0');
    if (!cases.some((c) => c.name === name))
      return name;
  }
}

export class TaskEditor {
  // host: { core (a CoreClient), source(), separator(), download(bytes, name) }
  constructor(dialog, host) {
    this.dialog = dialog;
    this.host = host;
    dialog.innerHTML = layout;
    const find = (selector) => dialog.querySelector(selector);
    Object.assign(this, {
      statement: find('#task-editor-statement'), list: find('#task-editor-cases'), name: find('#task-editor-name'),
      hidden: find('.hidden-case'), input: find('#task-editor-input'), expected: find('#task-editor-expected'),
      review: find('.review'), reviewText: find('.review pre'), messages: find('.messages'),
      withoutHidden: find('.without-hidden'), buttons: [...dialog.querySelectorAll('button')],
    });
    this.cases = [];
    this.proposal = null;
    this.busy = false;
    this.statement.value = '# Tytuł zadania\n\nTreść zadania.\n';
    find('.add').addEventListener('click', () => this.addCase());
    find('.remove').addEventListener('click', () => this.removeCase());
    find('.fill').addEventListener('click', () => this.fill());
    find('.keep').addEventListener('click', () => this.keep());
    find('.discard').addEventListener('click', () => this.discard());
    find('.save').addEventListener('click', () => this.save(copies.teacher));
    find('.save-learners').addEventListener('click', () =>
      this.save(this.withoutHidden.checked ? copies.learnersWithoutHidden : copies.learners));
    find('.close').addEventListener('click', () => dialog.close());
    this.list.addEventListener('change', () => this.showCase());
    for (const field of [this.name, this.input, this.expected])
      field.addEventListener('input', () => this.edited());
    this.hidden.addEventListener('change', () => this.edited());
    this.addCase();
    this.unchanged = this.snapshot();
  }

  // The draft differs from the one created or last saved whole, or work
  // that may change it is under way. The model solution is the program's own.
  get changed() { return this.busy || this.snapshot() !== this.unchanged; }

  snapshot() { return JSON.stringify([this.statement.value, this.cases]); }

  show() {
    if (!this.dialog.open)
      this.dialog.showModal();
  }

  get current() { return this.cases[this.list.selectedIndex] ?? null; }

  addCase() {
    this.cases.push({ name: nextName(this.cases), hidden: false, input: '', expected: null });
    this.list.append(new Option(caseTitle(this.cases.at(-1))));
    this.list.selectedIndex = this.cases.length - 1;
    this.showCase();
  }

  removeCase() {
    const at = this.list.selectedIndex;
    if (at < 0 || this.busy)
      return;
    this.cases.splice(at, 1);
    this.list.remove(at);
    this.list.selectedIndex = Math.min(at, this.cases.length - 1);
    this.showCase();
  }

  showCase() {
    const shown = this.current;
    this.name.value = shown?.name ?? '';
    this.hidden.checked = shown?.hidden ?? false;
    this.input.value = shown?.input ?? '';
    this.expected.value = shown?.expected ?? '';
    for (const field of [this.name, this.hidden, this.input, this.expected])
      field.disabled = shown === null;
  }

  // An expected output left empty is one not given yet.
  edited() {
    const shown = this.current;
    if (shown === null)
      return;
    Object.assign(shown, { name: this.name.value, hidden: this.hidden.checked, input: this.input.value,
      expected: this.expected.value === '' ? null : this.expected.value });
    this.list.options[this.list.selectedIndex].text = caseTitle(shown);
  }

  draft(name) {
    return { name, statement: this.statement.value, model: this.host.source(), cases: this.cases };
  }

  say(lines) { this.messages.textContent = lines.join('\n'); }

  async work(job) {
    if (this.busy)
      return;
    this.busy = true;
    this.buttons.forEach((button) => { button.disabled = !button.classList.contains('close'); });
    try {
      await job();
    } finally {
      this.busy = false;
      this.buttons.forEach((button) => { button.disabled = false; });
    }
  }

  // Case by case, so that the worker answers the page between two runs.
  fill() {
    return this.work(async () => {
      this.discard();
      this.say(['Wzorzec działa na każdym teście…']);
      const source = this.host.source();
      const outputs = [];
      for (const c of this.cases) {
        const { check, run } = await this.host.core.runInput(source, this.host.separator(), c.input);
        if (!check.passed) {
          this.say([message('model_solution_fails_check', 'program w edytorze', check.line)]);
          return;
        }
        outputs.push(run.end === 'finished' ? { transcript: run.transcript }
          : { failure: message('model_solution_run_failed', c.name, run.verdict) });
      }
      this.proposal = outputs;
      this.reviewText.textContent = this.cases.map((c, k) => `Test ${caseTitle(c)}:\n`
        + (outputs[k].failure ? `${outputs[k].failure} Oczekiwany wynik tego testu zostaje bez zmian.`
          : outputs[k].transcript.replace(/\n$/, '')) + '\n').join('\n');
      this.review.hidden = false;
      const failures = outputs.filter((o) => o.failure).map((o) => o.failure);
      this.say(failures.length > 0 ? failures : ['Przejrzyj wyniki wzorca i zachowaj je albo odrzuć.']);
    }).then(() => { if (!this.review.hidden) this.dialog.querySelector('.keep').focus(); });
  }

  keep() {
    if (this.proposal === null)
      return;
    this.proposal.forEach((output, k) => {
      if (output.transcript !== undefined && this.cases[k])
        this.cases[k].expected = output.transcript;
    });
    this.discard();
    this.showCase();
    this.say(['Zachowano oczekiwane wyniki z wzorca.']);
  }

  discard() {
    this.proposal = null;
    this.reviewText.textContent = '';
    this.review.hidden = true;
  }

  save(copy) {
    const name = copy === copies.teacher ? 'zadanie.zip' : 'zadanie-uczniowie.zip';
    return this.work(async () => {
      this.say(['Sprawdzanie zadania przed zapisem…']);
      const saving = this.snapshot();
      const packed = await this.host.core.packTask(this.draft(name), copy, this.host.separator());
      if (packed.problems.length > 0) {
        this.say(packed.problems);
        return;
      }
      this.host.download(packed.bytes, name);
      if (copy === copies.teacher)
        this.unchanged = saving;
      this.say([message(copy === copies.teacher ? 'task_pack_saved' : 'learners_copy_saved', name,
        String(packed.cases), String(packed.hidden))]);
    });
  }
}
