// Prints the primes up to a limit, trying each divisor from 2 to n - 1.
main ( ) {
  int limit , reszta ;
  bool pierwsza ;
  cout << "Liczby pierwsze do: " ;
  cin >> limit ;
  for ( int n = 2 ; n <= limit ; n ++ ) {
    pierwsza = true ;
    for ( int d = 2 ; d < n ; d ++ ) {
      reszta = n - n / d * d ;
      if ( reszta == 0 ) pierwsza = false ;
    }
    if ( pierwsza == true ) {
      cout << n ;
    }
  }
}
