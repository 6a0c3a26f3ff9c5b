// Divides n by z, which is zero, after reading input.
main ( ) {
  int n , z = 0 , s ;
  cout << "Ile liczb zsumowac? " ;
  cin >> n ;
  s = n / z ;
}
