// Adds up n numbers; for n below 1 it prints 0.
main ( ) {
  int n , liczba , suma = 0 ;
  cout << "Ile liczb dodac? " ;
  cin >> n ;
  for ( int i = 0 ; i < n ; i ++ ) {
    cout << "Liczba: " ;
    cin >> liczba ;
    suma += liczba ;
  }
  cout << "Suma: " << suma ;
}
