// Averages three numbers, dividing their float sum by a count.
main ( ) {
  float x , suma = 0 , srednia ;
  int n = 0 ;
  for ( int i = 0 ; i < 3 ; i ++ ) {
    cout << "Liczba: " ;
    cin >> x ;
    suma += x ;
    n ++ ;
  }
  srednia = suma / n ;
  cout << "Srednia: " << srednia ;
}
