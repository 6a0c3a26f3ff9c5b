// Zmienne: a row per declared name (tr[data-name]) in the order of the
// declarations, with its type and value; the names the last step set are
// marked, those whose declaration has not run yet greyed, with no value.
export class VariablesPanel {
  constructor(element) {
    this.body = element.querySelector('tbody');
    this.rows = new Map();
  }

  // variables: [{ name, type, value (null: not declared yet), written }]
  show(variables) {
    if (variables.length !== this.rows.size || variables.some(({ name }) => !this.rows.has(name)))
      this.start(variables);
    for (const { name, value, written } of variables) {
      const row = this.rows.get(name);
      row.cells[2].textContent = value ?? '';
      row.classList.toggle('written', written);
      row.classList.toggle('undeclared', value === null);
    }
  }

  start(variables) {
    this.rows.clear();
    this.body.replaceChildren();
    for (const { name, type } of variables) {
      const row = this.body.insertRow();
      row.dataset.name = name;
      row.insertCell().textContent = name;
      row.insertCell().textContent = type;
      row.insertCell();
      this.rows.set(name, row);
    }
  }
}
