// Replaces a starting value of 1 with input, then prints it.
main ( ) {
  int a = 1 ;
  cout << "a? " ;
  cin >> a ;
  cout << "a = " << a ;
}
