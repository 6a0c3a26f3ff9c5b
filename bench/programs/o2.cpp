// Prints 0 endlessly: the loop's step resets i, so the condition holds.
main ( ) {
  int i ;
  for ( i = 0 ; i < 1 ; i = 0 ) {
    cout << i ;
  }
}
