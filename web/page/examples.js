// The programs of "Przykłady": the files of the top-level examples/ folder,
// with their titles, in the order its index.tsv lists them (the desktop's
// menu is built from the same folder).
import index from '../../examples/index.tsv';
import programs from 'tarvik-programs';

export const examples = index.split('\n').filter((line) => line.includes('\t')).map((line) => {
  const [file, title] = line.split('\t');
  return { name: file.replace(/\.cpp$/, ''), title };
});

// The text of an example's program (every examples/*.cpp is in the bundle,
// nothing of its subfolders).
export async function exampleText(example) {
  return programs[example.name];
}

// The bundled tasks of "Przykłady → Zadania", each a pack the build made of a
// folder of examples/zadania/ without its model solution: { task, title }.
export { default as tasks } from 'tarvik-tasks';

// A bundled task's pack, as a File.
export async function taskPack({ task }) {
  const response = await fetch(new URL(`zadania/${task}.zip`, document.baseURI));
  if (!response.ok)
    throw new Error(response.statusText);
  return new File([await response.blob()], `${task}.zip`);
}
