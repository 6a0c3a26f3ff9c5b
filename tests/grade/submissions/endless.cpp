// Adding 0 keeps i at 1, so the loop never finishes.
main ( ) {
  int n , s = 0 ;
  cout << "Ile liczb zsumowac? " ;
  cin >> n ;
  for ( int i = 1 ; i > 0 ; i += 0 ) {
    s += i ;
  }
}
