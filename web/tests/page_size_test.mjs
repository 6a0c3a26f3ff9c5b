// The page's files as a static host sends them, compressed with gzip: under
// 350 KB in all.
// Usage: node page_size_test.mjs DIST
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [dist] = process.argv.slice(2);
const limit = 350 * 1000;
const sizes = readdirSync(dist, { recursive: true }).filter((name) => statSync(join(dist, name)).isFile())
  .map((name) => [name, gzipSync(readFileSync(join(dist, name)), { level: 9 }).length]);
const total = sizes.reduce((sum, [, size]) => sum + size, 0);
const table = sizes.map(([name, size]) => `${name} ${(size / 1000).toFixed(1)}`).join(', ');
console.log(`page size, gzip: ${(total / 1000).toFixed(1)} KB of ${limit / 1000} KB (${table})`);
if (total >= limit) {
  console.log(`FAIL: the page's files take ${total} bytes compressed, the limit is ${limit}`);
  process.exit(1);
}
