// Sums the decimal digits from the last: 305 gives 5 + 0 + 3 = 8.
main ( ) {
  int n , c , s = 0 ;
  cout << "Podaj n: " ;
  cin >> n ;
  for ( int k = 0 ; n > 0 ; k ++ ) {
    c = n - n / 10 * 10 ;
    s += c ;
    n = n / 10 ;
  }
  cout << "Suma cyfr: " << s ;
}
