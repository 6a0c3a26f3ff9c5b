// What the core's advance returns (interp/run.h's Pause).
export const Pause = Object.freeze({ running: 0, needs_input: 1, finished: 2 });

// The texts of the console's special keys (console/console_input.h), and
// Ctrl+C, which stops the run.
export const ConsoleKeys = Object.freeze({ backspace: '\b', enter: '\r', stop: Symbol('stop') });
