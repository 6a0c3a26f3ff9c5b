// F6 and Shift+F6: the focus goes to the next or the previous region of the
// page, in the order given, past the hidden ones and those with nothing to
// focus. A region is { element, focus() }; without focus(), the region's
// first control takes the focus, or else the element itself.
const controls = 'button:not(:disabled), summary, iframe, textarea, [tabindex]:not([tabindex="-1"])';

function focusRegion({ element, focus }) {
  if (focus)
    focus();
  else
    (element.querySelector(controls) ?? element).focus();
  return element.contains(document.activeElement);
}

export function connectFocusRegions(regions) {
  const shown = () => regions.filter(({ element }) => !element.closest('[hidden]') && element.getClientRects().length > 0);
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey)
      return;
    event.preventDefault();
    const order = shown();
    const current = order.findIndex(({ element }) => element.contains(document.activeElement));
    const step = event.shiftKey ? -1 : 1;
    const start = current < 0 ? (event.shiftKey ? 0 : -1) : current;
    for (let k = 1; k <= order.length; k++)
      if (focusRegion(order[(start + step * k + order.length * k) % order.length]))
        return;
  });
}
