// F6 and Shift+F6: the focus goes to the next or the previous region of the
// page, in the order given, past the hidden ones. A region is { element,
// focus() }; without focus(), the element itself takes the focus.
export function connectFocusRegions(regions) {
  const shown = () => regions.filter(({ element }) => !element.closest('[hidden]') && element.getClientRects().length > 0);
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey)
      return;
    event.preventDefault();
    const order = shown();
    if (order.length === 0)
      return;
    const current = order.findIndex(({ element }) => element.contains(document.activeElement));
    const step = event.shiftKey ? -1 : 1;
    const next = current < 0 ? (event.shiftKey ? order.length - 1 : 0) : (current + step + order.length) % order.length;
    const region = order[next];
    if (region.focus)
      region.focus();
    else
      region.element.focus();
  });
}
