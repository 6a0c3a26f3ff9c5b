// Looks for a divisor of n, from 2, whose square is at most n, and prints TAK when there is none.
main ( ) {
  int n , k , r , pierwsza = 1 ;
  cout << "Podaj n: " ;
  cin >> n ;
  for ( int d = 2 ; d < n ; d ++ ) {
    k = d * d ;
    // A larger divisor has a smaller partner already tried: 7 pairs with 3 in 21.
    if ( k <= n ) {
      r = n - n / d * d ;
      if ( r == 0 ) pierwsza = 0 ;
    }
  }
  if ( pierwsza == 1 ) {
    cout << "TAK" ;
  }
  if ( pierwsza == 0 ) {
    cout << "NIE" ;
  }
}
