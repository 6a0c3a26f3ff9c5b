// Divides by a variable that holds zero, between two prints.
main ( ) {
  int a = 10 , zero = 0 ;
  cout << "przed" ;
  a /= zero ;
  cout << "po" ;
}
