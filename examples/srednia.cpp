// Averages n numbers; the float sum keeps the fraction in the division.
main ( ) {
  int n ;
  float x , suma = 0.0 , srednia ;
  cout << "Ile liczb? " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    cout << "Liczba " << i << ": " ;
    cin >> x ;
    suma += x ;
  }
  srednia = suma / n ;
  cout << "Srednia: " << srednia ;
}
