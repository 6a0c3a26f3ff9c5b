// Prints without end, because i stays at 1.
main ( ) {
  int n ;
  cout << "Ile liczb zsumowac? " ;
  cin >> n ;
  for ( int i = 1 ; i > 0 ; i += 0 ) {
    cout << "Suma" ;
  }
}
