// The programs of "Przykłady": the files of the top-level examples/ folder,
// with their titles, in the order its index.tsv lists them (the desktop's
// menu is built from the same folder).
import index from '../../examples/index.tsv';

export const examples = index.split('\n').filter((line) => line.includes('\t')).map((line) => {
  const [file, title] = line.split('\t');
  return { name: file.replace(/\.cpp$/, ''), title };
});

// The text of an example's program (every examples/*.cpp is in the bundle).
export async function exampleText(example) {
  return (await import(`../../examples/${example.name}.cpp`)).default;
}
