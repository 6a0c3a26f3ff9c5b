// The panel "Schemat blokowy" (#flowchart): the core's SVG of the program
// that last passed the check, inline. A click on a block, or Enter on a block
// reached with Tab, puts the editor's caret on its line, whose first block is
// marked in turn; "Zapisz schemat…"
// downloads the picture as SVG and as PNG.
export class FlowchartPanel {
  // onLine(line): a block was chosen; line is 0-based. download(blob, name): saves a file.
  constructor(element, { onLine, download }) {
    this.picture = element.querySelector('.picture');
    this.notice = element.querySelector('.notice');
    this.saveButton = element.querySelector('button.save');
    this.svg = null;
    this.onLine = onLine;
    this.saveButton.addEventListener('click', () => this.save(download));
    this.picture.addEventListener('click', (event) => this.choose(event.target));
    this.picture.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        this.choose(event.target);
      }
    });
    this.show({ svg: null, refusal: null }); // until the first check
  }

  // { svg, refusal } as the core gives it.
  show({ svg, refusal }) {
    this.svg = svg;
    this.picture.replaceChildren();
    this.notice.textContent = refusal ?? '';
    this.notice.hidden = Boolean(svg);
    this.saveButton.disabled = !svg;
    if (!svg)
      return;
    const parsed = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
    const picture = document.importNode(parsed, true);
    // Its blocks are buttons, so the picture is a group rather than one image.
    picture.setAttribute('role', 'group');
    picture.setAttribute('aria-label', 'Schemat blokowy');
    for (const block of picture.querySelectorAll('g.blok')) {
      block.setAttribute('tabindex', '0');
      block.setAttribute('role', 'button');
      block.setAttribute('aria-label', `${block.querySelector('title').textContent}, wiersz ${block.dataset.line}`);
    }
    this.picture.append(picture);
  }

  // The block of the step about to run ({ token } as a stepped run's view
  // gives it, or null) stands out.
  showStep(site) {
    for (const block of this.picture.querySelectorAll('g.blok')) {
      const current = site !== null && block.dataset.step === String(site.token);
      block.classList.toggle('biezacy', current);
      if (current)
        block.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
  }

  // The first block of the editor's line (0-based) stands out.
  markLine(line) {
    let marked = false;
    for (const block of this.picture.querySelectorAll('g.blok')) {
      const mark = !marked && Number(block.dataset.line) === line + 1 && !['start', 'stop'].includes(block.dataset.kind);
      block.classList.toggle('wybrany', mark);
      marked ||= mark;
    }
  }

  choose(target) {
    const block = target.closest?.('g.blok');
    if (block)
      this.onLine(Number(block.dataset.line) - 1);
  }

  async save(download) {
    if (!this.svg)
      return;
    const svg = new Blob([this.svg], { type: 'image/svg+xml' });
    download(svg, 'schemat.svg');
    const image = new Image();
    const url = URL.createObjectURL(svg);
    try {
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth * 2;
      canvas.height = image.naturalHeight * 2;
      const context = canvas.getContext('2d');
      context.scale(2, 2);
      context.drawImage(image, 0, 0);
      download(await new Promise((resolve) => canvas.toBlob(resolve, 'image/png')), 'schemat.png');
    } finally {
      URL.revokeObjectURL(url);
    }
  }
}
