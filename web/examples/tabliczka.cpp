// Prints the 25 products of 1 to 5 in order.
main ( ) {
  int w ;
  for ( int i = 1 ; i <= 5 ; i ++ ) {
    for ( int j = 1 ; j <= 5 ; j ++ ) {
      w = i * j ;
      cout << i << " x " << j << " = " << w ;
    }
  }
}
