// The page tests' checks: each compares what it saw with what it expected,
// prints a failure at once, and the total at the end.
export function createResults(title) {
  let passed = 0;
  let failed = 0;
  return {
    expect(name, actual, expected) {
      if (actual === expected) {
        passed++;
      } else {
        failed++;
        console.log(`FAIL (${title}): ${name}\n  expected: ${JSON.stringify(expected)}\n  actual:   ${JSON.stringify(actual)}`);
      }
    },
    fail(error) {
      failed++;
      console.log(`FAIL (${title}): ${error.stack ?? error}`);
    },
    // Prints the total; the process's exit code.
    finish() {
      console.log(`${title}: ${passed} passed, ${failed} failed`);
      return failed === 0 ? 0 : 1;
    },
  };
}
