// The page's message box and its question about unsaved changes, as the
// desktop's: modal, with the caption "Tarvik".
import { message } from './messages.js';

// Shows a message until OK.
export function showMessage(text) {
  const dialog = document.getElementById('message');
  dialog.querySelector('.text').textContent = text;
  return ask(dialog);
}

// 'save', 'discard' or 'cancel'.
export function askSaveChanges() {
  const dialog = document.getElementById('save-changes');
  dialog.querySelector('.text').textContent = message('save_changes');
  return ask(dialog);
}

function ask(dialog) {
  dialog.returnValue = 'cancel';
  dialog.showModal();
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true });
  });
}

// "O Programie": the authors, what the program does and its licence, as the
// window's about window; Powrót or Escape closes it.
export function showAbout() {
  const dialog = document.getElementById('about');
  for (const name of ['about_authors', 'about_description', 'about_licence'])
    dialog.querySelector(`.${name}`).textContent = message(name);
  return ask(dialog);
}
