// The task editor's pack, made in the worker: the draft handed to the core as
// its fields (page_task_draft.h), and the members the core gives back zipped
// with fflate. A chunk of its own, loaded when the first pack is saved.
import { zipSync } from 'fflate';

const utf8 = new TextEncoder();

const field = (text) => `${utf8.encode(text).length}:${text}`;

// draft: { name, statement, model, cases: [{ name, hidden, input, expected }] }, expected null when not given.
export function encodeDraft({ name, statement, model, cases }) {
  return [name, statement, model, ...cases.flatMap((c) => [
    c.name, `${c.hidden ? 1 : 0}${c.expected === null ? 0 : 1}`, c.input, c.expected ?? '',
  ])].map(field).join('');
}

export function zipMembers(members) {
  return zipSync(Object.fromEntries(members.map(({ name, text }) => [name, [utf8.encode(text), { level: 6 }]])));
}
