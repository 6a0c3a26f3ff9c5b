// What the core's advance returns (interp/run.h's Pause).
export const Pause = Object.freeze({ running: 0, needs_input: 1, finished: 2 });

// The texts of the console's special keys (console/console_input.h), and
// Ctrl+C, which stops the run.
export const ConsoleKeys = Object.freeze({ backspace: '\b', enter: '\r', stop: Symbol('stop') });

// What the core's stepped run says after a slice (trace/step_controller.h's
// State), and its motions (web/bridge/page_stepping.h's Motion).
export const StepState = Object.freeze({ paused: 0, moving: 1, needs_input: 2, finished: 3 });
export const Motion = Object.freeze({ step: 0, toLine: 1, toBreakpoint: 2 });
