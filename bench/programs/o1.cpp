// Prints a text with the counter 100000 times, from 0 to 99999.
main ( ) {
  for ( int i = 0 ; i < 100000 ; i ++ ) {
    cout << "linia numer " << i ;
  }
}
