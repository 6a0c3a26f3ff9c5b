// The page's message box and its question about unsaved changes, as the
// desktop's: modal, with the caption "Tarvik".

// Shows a message until OK.
export function showMessage(text) {
  const dialog = document.getElementById('message');
  dialog.querySelector('.text').textContent = text;
  return ask(dialog);
}

// 'save', 'discard' or 'cancel'.
export function askSaveChanges() {
  return ask(document.getElementById('save-changes'));
}

function ask(dialog) {
  dialog.returnValue = 'cancel';
  dialog.showModal();
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true });
  });
}
