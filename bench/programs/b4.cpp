// Counts primes from 2 to 29999 by trial division, going on after a divisor is found.
main ( ) {
  int count = 0 , p , r , d , dd ;
  for ( int n = 2 ; n < 30000 ; n ++ ) {
    p = 1 ;
    dd = 4 ;
    for ( d = 2 ; dd <= n ; d ++ ) {
      r = n - n / d * d ;
      if ( r == 0 ) p = 0 ;
      // This is (d + 1) squared, ready for the next d's test.
      dd = d * d + 2 * d + 1 ;
    }
    if ( p == 1 ) {
      count ++ ;
    }
  }
  cout << count ;
}
