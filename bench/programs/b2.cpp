// Counts, among nine million pairs, those whose product is below 4000000.
main ( ) {
  int c = 0 ;
  for ( int i = 0 ; i < 3000 ; i ++ ) {
    for ( int j = 0 ; j < 3000 ; j ++ ) {
      if ( 4000000 > i * j ) c ++ ;
    }
  }
  cout << c ;
}
