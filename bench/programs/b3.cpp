// Adds 1 / i to a float five million times.
main ( ) {
  float f = 0 ;
  for ( int i = 1 ; i <= 5000000 ; i ++ ) {
    f = f + 1 / i ;
  }
  cout << f ;
}
