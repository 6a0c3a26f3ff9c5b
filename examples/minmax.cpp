// Reads n numbers, keeping the smallest and the largest so far.
main ( ) {
  int n , x , najmniejsza , najwieksza ;
  cout << "Ile liczb? " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    cout << "Liczba " << i << ": " ;
    cin >> x ;
    // The first number seeds both extremes, so neither needs a made-up start value.
    if ( i == 1 ) {
      najmniejsza = x ;
      najwieksza = x ;
    }
    if ( x < najmniejsza ) najmniejsza = x ;
    if ( x > najwieksza ) najwieksza = x ;
  }
  cout << "Najmniejsza: " << najmniejsza ;
  cout << "Najwieksza: " << najwieksza ;
}
