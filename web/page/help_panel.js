// "Język Tarvika" beside the editor: the page the core holds, opened at a
// section (the one the current explanation names, or the top); Escape closes
// it, here and inside the page.
export class HelpPanel {
  // loadPage(): the page's HTML.
  constructor(element, loadPage) {
    this.element = element;
    this.frame = element.querySelector('iframe');
    this.loadPage = loadPage;
    this.loaded = null;
    element.querySelector('.close').addEventListener('click', () => this.close());
    element.addEventListener('keydown', (event) => this.escape(event));
  }

  escape(event) {
    if (event.key !== 'Escape')
      return;
    event.preventDefault();
    this.close();
  }

  async open(section) {
    this.loaded ??= this.loadPage().then((html) => new Promise((resolve) => {
      this.frame.addEventListener('load', () => {
        this.frame.contentDocument.addEventListener('keydown', (event) => this.escape(event));
        resolve();
      }, { once: true });
      this.frame.srcdoc = html;
    })).catch((error) => {
      this.loaded = null;
      throw error;
    });
    this.element.hidden = false;
    document.body.classList.add('with-help');
    await this.loaded;
    const page = this.frame.contentDocument;
    const target = (section && page.getElementById(section)) || page.body;
    target.scrollIntoView({ block: 'start' });
    this.element.dataset.section = section && page.getElementById(section) ? section : '';
    this.frame.focus();
  }

  close() {
    if (this.element.hidden)
      return;
    this.element.hidden = true;
    document.body.classList.remove('with-help');
    document.getElementById('editor').querySelector('.cm-content')?.focus();
  }
}
