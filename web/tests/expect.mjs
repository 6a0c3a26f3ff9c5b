// The page tests' checks: each compares what it saw with what it expected,
// prints a failure at once, and the total at the end. The whole test is
// bounded by limitSeconds, whatever hangs.
export function createResults(title, limitSeconds) {
  setTimeout(() => {
    console.error(`FAIL (${title}): the test took longer than ${limitSeconds} s`);
    process.exit(1);
  }, limitSeconds * 1000).unref();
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
