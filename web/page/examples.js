// The programs of "Przykłady", from web/examples, in the order the menu lists them.
import suma from '../examples/suma.cpp';
import srednia from '../examples/srednia.cpp';
import minmax from '../examples/minmax.cpp';
import parzyste from '../examples/parzyste.cpp';
import odliczanie from '../examples/odliczanie.cpp';
import tabliczka from '../examples/tabliczka.cpp';
import pierwsze from '../examples/pierwsze.cpp';
import silnia from '../examples/silnia.cpp';
import zgadywanie from '../examples/zgadywanie.cpp';

export const examples = [
  { name: 'suma', title: 'Suma liczb', text: suma },
  { name: 'srednia', title: 'Średnia liczb rzeczywistych', text: srednia },
  { name: 'minmax', title: 'Najmniejsza i największa', text: minmax },
  { name: 'parzyste', title: 'Parzysta czy nieparzysta', text: parzyste },
  { name: 'odliczanie', title: 'Odliczanie', text: odliczanie },
  { name: 'tabliczka', title: 'Tabliczka mnożenia', text: tabliczka },
  { name: 'pierwsze', title: 'Liczby pierwsze', text: pierwsze },
  { name: 'silnia', title: 'Silnia i zakres typu int', text: silnia },
  { name: 'zgadywanie', title: 'Zgadywanie liczby', text: zgadywanie },
];
