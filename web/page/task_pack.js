// A task pack (a .zip) or a dropped task folder, unpacked in the worker
// under the bounds the core sets (PageTask in the bridge): the core vets the
// pack's size and listing and names the members to unpack, each with the
// limit it reads it under; nothing else is inflated. fflate inflates a member
// into a buffer of the size the pack claims for it, never more, so a member
// that claims less than it holds is cut there. This module is a chunk of its
// own, loaded when the first task is opened.
import { unzipSync } from 'fflate';

// AES, the one encryption a method of its own tells.
const aesMethod = 99;
const inflatable = new Set([0, 8]); // stored, deflated

const utf8 = new TextEncoder();

// The listing as the core reads it: "E SIZE LENGTH:NAME" for each member.
function listingOf(members) {
  return members.map(({ name, size, encrypted }) => {
    const bytes = utf8.encode(name).length;
    return `${encrypted ? 1 : 0} ${size} ${bytes}:${name}`;
  }).join('');
}

// The members of a zip as its central directory lists them, nothing
// inflated; null when it is no zip.
function zipMembers(bytes) {
  const members = [];
  try {
    unzipSync(bytes, {
      filter(file) {
        members.push({ name: file.name, size: file.originalSize, encrypted: file.compression === aesMethod });
        return false;
      },
    });
  } catch {
    return null;
  }
  return members;
}

// Inflates the members asked for (index → limit); those that cannot be are
// left out, and the core says so when it reads them.
function unzipAsked(bytes, asked) {
  let index = 0;
  const names = new Map();
  const filter = (file) => {
    const k = index++;
    const wanted = asked.has(k) && inflatable.has(file.compression) && file.originalSize <= asked.get(k);
    if (wanted)
      names.set(k, file.name);
    return wanted;
  };
  let files = {};
  try {
    files = unzipSync(bytes, { filter });
  } catch {
    // A broken member: none is given, and the first the core reads is refused.
  }
  return [...names].filter(([, name]) => files[name]).map(([k, name]) => [k, files[name]]);
}

// Opens a pack (a File) or a folder ([{ path, file }], paths below the
// folder) through `core`: { begin(name, bytes), list(listing, readable),
// unpacked(index, bytes), open() }. The task's JSON, or { error }.
export async function openTask(core, { name, pack, folder }) {
  const refused = core.begin(name, pack ? pack.size : 0);
  if (refused !== null)
    return { error: refused };
  if (pack) {
    const bytes = new Uint8Array(await pack.arrayBuffer());
    const members = zipMembers(bytes);
    const plan = core.list(members ? listingOf(members) : '', members !== null);
    if (plan.error !== undefined)
      return plan;
    for (const [k, data] of unzipAsked(bytes, new Map(plan.read)))
      core.unpacked(k, data);
  } else {
    const members = folder.map(({ path, file }) => ({ name: path, size: file.size, encrypted: false, file }));
    const plan = core.list(listingOf(members), true);
    if (plan.error !== undefined)
      return plan;
    for (const [k, limit] of plan.read)
      core.unpacked(k, new Uint8Array(await members[k].file.slice(0, limit + 1).arrayBuffer()));
  }
  return core.open();
}
