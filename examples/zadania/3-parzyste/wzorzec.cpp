// Counts the even numbers among n; -3 leaves r = -1 and is not counted.
main ( ) {
  int n , x , r , ile = 0 ;
  cout << "Ile liczb? " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    cout << "Liczba: " ;
    cin >> x ;
    r = x - x / 2 * 2 ;
    if ( r == 0 ) ile ++ ;
  }
  cout << "Parzystych: " << ile ;
}
