// The task editor's pack, made in the worker: the draft handed to the core as
// its fields (page_task_draft.h), and the members the core gives back zipped
// with fflate, stored as they are: without fflate's compressor the page stays
// within its size. A chunk of its own, loaded when the first pack is saved.
import { Zip, ZipPassThrough } from 'fflate';

const utf8 = new TextEncoder();

const field = (text) => `${utf8.encode(text).length}:${text}`;

// draft: { name, statement, model, cases: [{ name, hidden, input, expected }] }, expected null when not given.
export function encodeDraft({ name, statement, model, cases }) {
  return [name, statement, model, ...cases.flatMap((c) => [
    c.name, `${c.hidden ? 1 : 0}${c.expected === null ? 0 : 1}`, c.input, c.expected ?? '',
  ])].map(field).join('');
}

export function zipMembers(members) {
  const parts = [];
  const zip = new Zip((error, part) => {
    if (error)
      throw error;
    parts.push(part);
  });
  for (const { name, text } of members) {
    const file = new ZipPassThrough(name);
    zip.add(file);
    file.push(utf8.encode(text), true);
  }
  zip.end();
  const bytes = new Uint8Array(parts.reduce((length, part) => length + part.length, 0));
  parts.reduce((at, part) => (bytes.set(part, at), at + part.length), 0);
  return bytes;
}
