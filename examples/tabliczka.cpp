// Prints n * n products with a rule after each row: n = 3 gives 9 products and 3 rules.
main ( ) {
  int n , w ;
  cout << "Tabliczka mnozenia do: " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    for ( int j = 1 ; j <= n ; j ++ ) {
      w = i * j ;
      cout << i << " x " << j << " = " << w ;
    }
    cout << "----------" ;
  }
}
