// Adds up n numbers as they are read, storing none of them.
main ( ) {
  int n , x , suma = 0 ;
  cout << "Ile liczb dodac? " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    cout << "Liczba " << i << ": " ;
    cin >> x ;
    suma += x ;
  }
  cout << "Suma: " << suma ;
}
