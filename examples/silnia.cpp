// Builds each factorial from the one before: 24 * 5 = 120.
main ( ) {
  int silnia = 1 ;
  for ( int n = 1 ; n <= 15 ; n ++ ) {
    silnia *= n ;
    cout << n << " silnia = " << silnia ;
  }
  cout << "Od n = 13 wynik nie miesci sie w int, jest bledny." ;
}
