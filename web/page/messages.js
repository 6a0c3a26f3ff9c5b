// The texts the page shows of its own: the host messages of the core's one
// table (analysis/messages.h), which each worker hands over when it is ready.
let templates = {};

export function setMessages(messages) {
  templates = messages;
}

// A message with %1, %2 and %3 filled in; before the core is ready, only the
// first text given.
export function message(name, ...given) {
  return (templates[name] ?? '%1').replace(/%([123])/g, (_, k) => given[k - 1] ?? '');
}
