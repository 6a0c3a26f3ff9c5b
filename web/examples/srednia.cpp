// Averages n numbers; the float sum keeps the division from truncating.
main ( ) {
  float x , suma = 0.0 , srednia ;
  int n ;
  cout << "Ile liczb? " ;
  cin >> n ;
  for ( int i = 0 ; i < n ; i ++ ) {
    cout << "Liczba: " ;
    cin >> x ;
    suma += x ;
  }
  srednia = suma / n ;
  cout << "Srednia: " << srednia ;
}
