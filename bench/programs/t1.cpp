// Adds the numbers 0 to 333331 in a short loop body.
main ( ) {
  int s = 0 ;
  for ( int i = 0 ; i < 333332 ; i ++ ) {
    s = s + i ;
  }
  cout << s ;
}
