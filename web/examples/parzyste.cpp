// Tells even from odd by the remainder: 7 - 7 / 2 * 2 is 1.
main ( ) {
  int liczba , reszta ;
  cout << "Podaj liczbe: " ;
  cin >> liczba ;
  reszta = liczba - liczba / 2 * 2 ;
  if ( reszta == 0 ) {
    cout << liczba << " jest parzysta." ;
  }
  if ( reszta != 0 ) {
    cout << liczba << " jest nieparzysta." ;
  }
}
