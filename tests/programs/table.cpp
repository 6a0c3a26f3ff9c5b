// Prints the products of 1 to 4, padding one-digit ones in front.
main ( ) {
  int w ;
  for ( int i = 1 ; i <= 4 ; i ++ ) {
    for ( int j = 1 ; j <= 4 ; j ++ ) {
      w = i * j ;
      if ( w < 10 ) {
        cout << " " << w << " " ;
      }
      if ( w >= 10 ) {
        cout << w << " " ;
      }
    }
    cout << "--" ;
  }
}
