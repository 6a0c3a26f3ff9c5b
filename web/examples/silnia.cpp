// Prints the factorials of 1 to 15 from one running product.
main ( ) {
  int silnia = 1 ;
  for ( int n = 1 ; n <= 15 ; n ++ ) {
    silnia *= n ;
    cout << "Silnia " << n << " = " << silnia ;
  }
  cout << "Od silni 13 wynik nie miesci sie w typie int i zawija sie." ;
}
