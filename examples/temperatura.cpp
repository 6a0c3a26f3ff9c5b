// Converts 0 to 100 Celsius by 12.5, nine rows; 12.5 gives 54.5.
main ( ) {
  float f ;
  cout << "Celsjusz -> Fahrenheit" ;
  for ( float c = 0 ; c <= 100 ; c += 12.5 ) {
    f = c * 9 / 5 + 32 ;
    cout << c << " C = " << f << " F" ;
  }
}
