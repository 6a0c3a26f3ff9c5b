// Adds the numbers 1 to n in a loop: n = 4 gives 10.
main ( ) {
  int n , s = 0 ;
  cout << "Podaj n: " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) s += i ;
  cout << "Suma: " << s ;
}
