// The examples for the page: the programs of the top-level examples/ folder
// as one module (name → text), and the bundled tasks, each folder of
// examples/zadania/ packed as DIST/zadania/NAME.zip without its model
// solution (wzorzec.cpp, which never reaches learners), with the menu's list
// of them, [{ task, title }], the title being the statement's first line
// without its heading marks.
// Usage: node bundle_examples.mjs EXAMPLES DIST PROGRAMS.json TASKS.json
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { zipSync } from 'fflate';

const [examples, dist, programsList, tasksList] = process.argv.slice(2);
const modelSolution = 'wzorzec.cpp';

const programs = Object.fromEntries(readdirSync(examples).filter((name) => name.endsWith('.cpp')).sort()
  .map((name) => [name.replace(/\.cpp$/, ''), readFileSync(join(examples, name), 'utf8')]));
writeFileSync(programsList, JSON.stringify(programs));

const folder = join(examples, 'zadania');
mkdirSync(join(dist, 'zadania'), { recursive: true });
const tasks = readdirSync(folder).filter((name) => statSync(join(folder, name)).isDirectory()).sort().map((task) => {
  const files = {};
  for (const name of readdirSync(join(folder, task), { recursive: true }).sort()) {
    const path = join(folder, task, name);
    if (name !== modelSolution && statSync(path).isFile())
      files[`${task}/${name}`] = readFileSync(path);
  }
  // Stored: the host compresses them as it sends them, better than deflate does file by file.
  writeFileSync(join(dist, 'zadania', `${task}.zip`), zipSync(files, { level: 0, mtime: new Date(2000, 0, 1) }));
  const statement = files[`${task}/zadanie.md`]?.toString() ?? '';
  return { task, title: statement.split('\n')[0].replace(/^[#\s]+|\s+$/g, '') || task };
});
writeFileSync(tasksList, JSON.stringify(tasks));
