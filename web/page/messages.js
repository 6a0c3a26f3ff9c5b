// The texts the page shows of its own: the host messages of the core's one
// table (analysis/messages.h), which each worker hands over when it is ready.
let templates = {};

export function setMessages(messages) {
  templates = messages;
}

// A message with %1 and %2 filled in; before the core is ready, only what was
// given.
export function message(name, first = '', second = '') {
  return (templates[name] ?? '%1').replace(/%([12])/g, (_, k) => (k === '1' ? first : second));
}
