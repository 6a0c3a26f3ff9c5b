// Tells even from odd by the remainder of halving.
main ( ) {
  int n , reszta ;
  cout << "Podaj liczbe calkowita: " ;
  cin >> n ;
  // Integer division drops the half: 7 gives 1, and -7 gives -1, hence the tests against 0.
  reszta = n - n / 2 * 2 ;
  if ( reszta == 0 ) {
    cout << n << " jest parzysta." ;
  }
  if ( reszta != 0 ) {
    cout << n << " jest nieparzysta." ;
  }
}
