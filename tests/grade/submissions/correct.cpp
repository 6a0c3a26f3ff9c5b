// Reads n and prints the sum of 1 to n.
main ( ) {
  int n , s = 0 ;
  cout << "Ile liczb zsumowac? " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    s += i ;
  }
  cout << "Suma 1.." << n << " = " << s ;
}
