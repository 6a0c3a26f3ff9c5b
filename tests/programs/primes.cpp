// Counts the primes below limit by trial division.
main ( ) {
  int p , r , count = 0 , limit ;
  cin >> limit ;
  for ( int n = 2 ; n < limit ; n ++ ) {
    p = 1 ;
    for ( int d = 2 ; d < n ; d ++ ) {
      // The remainder: 7 - 7 / 2 * 2 = 1.
      r = n - n / d * d ;
      if ( r == 0 ) p = 0 ;
    }
    if ( p == 1 ) {
      count ++ ;
    }
  }
  cout << "Liczb pierwszych ponizej " << limit << ": " << count ;
}
