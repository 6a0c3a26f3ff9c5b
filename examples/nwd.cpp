// Finds the greatest common divisor by Euclid's algorithm, printing each division.
main ( ) {
  int a , b , iloraz , reszta ;
  cout << "Pierwsza liczba: " ;
  cin >> a ;
  cout << "Druga liczba: " ;
  cin >> b ;
  for ( int krok = 1 ; b > 0 ; krok ++ ) {
    iloraz = a / b ;
    // The remainder comes from integer division: 17 - 3 * 5 = 2.
    reszta = a - iloraz * b ;
    cout << "Krok " << krok << ": " << a << " = " << iloraz << " x " << b << " + " << reszta ;
    a = b ;
    b = reszta ;
  }
  cout << "NWD = " << a ;
}
