// Prompts once and has a cin as its last statement.
main ( ) {
  int a ;
  cout << "a? " ;
  cin >> a ;
}
