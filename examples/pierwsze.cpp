// Lists the primes below granica by trying each divisor from 2 to n - 1.
main ( ) {
  int granica , r , pierwsza , ile = 0 ;
  cout << "Liczby pierwsze mniejsze od: " ;
  cin >> granica ;
  for ( int n = 2 ; n < granica ; n ++ ) {
    // Set anew for each n; 2 keeps it, as its inner loop makes no pass.
    pierwsza = 1 ;
    for ( int d = 2 ; d < n ; d ++ ) {
      r = n - n / d * d ;
      if ( r == 0 ) pierwsza = 0 ;
    }
    if ( pierwsza == 1 ) {
      cout << n ;
      ile ++ ;
    }
  }
  cout << "Znaleziono: " << ile ;
}
