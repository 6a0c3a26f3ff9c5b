// Counts down from 10 to 1, then prints Start.
main ( ) {
  for ( int i = 10 ; i > 0 ; i -- ) {
    cout << i ;
  }
  cout << "Start" ;
}
