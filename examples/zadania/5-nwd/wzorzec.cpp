// Euclid's algorithm; 12 and 18 just swap on the first pass, then reach 6.
main ( ) {
  int a , b , r ;
  cout << "a = " ;
  cin >> a ;
  cout << "b = " ;
  cin >> b ;
  for ( int krok = 1 ; b > 0 ; krok ++ ) {
    r = a - a / b * b ;
    a = b ;
    b = r ;
  }
  cout << "NWD: " << a ;
}
