// Prints the larger of two numbers; equal ones leave w at a.
main ( ) {
  int a , b , w ;
  cout << "Pierwsza: " ;
  cin >> a ;
  cout << "Druga: " ;
  cin >> b ;
  w = a ;
  if ( b > a ) w = b ;
  cout << "Wieksza: " << w ;
}
