// A run step by step, as the window steps one: Krok (the first starts the run
// paused before its first step), Krok wstecz, Wykonaj do kursora, and
// Wykonaj to the next breakpoint. The core's view after each command or
// slice shows the step about to run in the editor (read-only while the run
// lasts), the console, Zmienne, Tabela śledzenia and Oś czasu, which, like
// the rows of the table, goes to any step taken; with Przewiduj, Krok asks
// its question first (prediction_panel.js).
import { Motion } from './protocol.js';

export class Stepping {
  // events: { mayStart() (a passed check, else says so: false), running(),
  //   waiting(), paused(), finished(outcome) }, as a plain run's, and
  //   stepShown(site) at each view (site: the step about to run, or null).
  constructor({ core, editor, consoleView, variables, trace, timeline, prediction, panels }, events) {
    Object.assign(this, { core, editor, consoleView, variables, trace, timeline, prediction, panels, events });
    this.active = false;
    this.canStepBack = false;
    this.shownState = null; // the state and step count of the last view
    this.question = null; // of the step about to run
  }

  // Whether Wykonaj runs to the next breakpoint rather than plainly.
  takesRun() {
    return this.active || this.editor.breakpointLines().length > 0;
  }

  step() {
    if (this.active)
      this.prediction.step(this.question, (answer) => this.core.stepMove(Motion.step, undefined, answer));
    else
      this.start();
  }

  stepBack() {
    if (this.active && this.canStepBack)
      this.core.stepBack();
  }

  // To the moment after step `step`: back at once, forward replaying the
  // lines typed before and running on past the newest step.
  goTo(step) {
    if (this.active)
      this.core.stepGoTo(step);
  }

  toCursor() {
    this.move(Motion.toLine, this.editor.cursorLine());
  }

  toBreakpoint() {
    this.move(Motion.toBreakpoint);
  }

  move(motion, line) {
    if (this.active)
      this.core.stepMove(motion, line);
    else
      this.start(motion, line);
  }

  key(text) { this.core.stepKey(text); }
  stop() { this.core.stepStop(); }

  breakpoint(line, on) {
    if (this.active)
      this.core.breakpoint(line, on);
  }

  start(motion, line) {
    if (!this.events.mayStart())
      return;
    this.active = true;
    this.canStepBack = false;
    this.shownState = null;
    this.consoleView.clear();
    this.editor.setReadOnly(true);
    for (const panel of this.panels)
      panel.hidden = false;
    this.events.running();
    this.core.stepStart(this.editor.breakpointLines(), motion, line);
  }

  // A view of the core (web/bridge/page_stepping.h), or null when the run
  // did not start.
  show(view) {
    if (!view) {
      this.end(null);
      return;
    }
    this.consoleView.cutBack(view.console.first);
    this.consoleView.apply(view.console);
    if (view.variables)
      this.variables.show(view.variables);
    this.trace.show(view.trace, view.earliest ?? 0);
    if (view.steps !== undefined)
      this.timeline.show(view, view.state !== 'finished');
    this.editor.showStep(view.site ?? null);
    this.question = view.question ?? null;
    this.prediction.show(view);
    this.events.stepShown(view.site ?? null);
    this.canStepBack = view.canStepBack ?? false;
    requestAnimationFrame(() => this.core.viewShown());
    // A key typed for the waiting cin changes only the console.
    const shownState = `${view.state} ${view.steps}`;
    const changed = shownState !== this.shownState;
    this.shownState = shownState;
    if (view.state === 'finished')
      this.end(view.outcome);
    else if (view.state === 'needs_input' && changed)
      this.events.waiting();
    else if (view.state === 'moving')
      this.events.running();
    else if (view.state === 'paused')
      this.events.paused();
  }

  // The run ended, or its worker went: the panels keep what they show.
  end(outcome) {
    if (!this.active)
      return;
    this.active = false;
    this.canStepBack = false;
    this.prediction.cancel();
    this.editor.setReadOnly(false);
    this.editor.showStep(null);
    this.timeline.end();
    this.events.finished(outcome);
  }
}
