// Reads n numbers and prints the extremes; the first number seeds both, so the loop starts at 1.
main ( ) {
  int n , x , najmniejsza , najwieksza ;
  cout << "Ile liczb? " ;
  cin >> n ;
  cout << "Liczba: " ;
  cin >> x ;
  najmniejsza = x ;
  najwieksza = x ;
  for ( int i = 1 ; i < n ; i ++ ) {
    cout << "Liczba: " ;
    cin >> x ;
    if ( x < najmniejsza ) najmniejsza = x ;
    if ( x > najwieksza ) najwieksza = x ;
  }
  cout << "Najmniejsza: " << najmniejsza ;
  cout << "Najwieksza: " << najwieksza ;
}
