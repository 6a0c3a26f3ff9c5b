// Sums i - i / 2 * 2 over ten million passes: pure integer arithmetic.
main ( ) {
  int s = 0 ;
  for ( int i = 0 ; i < 10000000 ; i ++ ) {
    s = s + i - i / 2 * 2 ;
  }
  cout << s ;
}
