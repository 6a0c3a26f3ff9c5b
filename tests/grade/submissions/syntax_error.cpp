// Adds j, a name that is declared nowhere in the program.
main ( ) {
  int n , s = 0 ;
  cout << "Ile liczb zsumowac? " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    s += j ;
  }
  cout << "Suma 1.." << n << " = " << s ;
}
