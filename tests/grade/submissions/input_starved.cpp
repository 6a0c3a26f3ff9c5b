// Reads two numbers, so input holding one leaves m unfilled.
main ( ) {
  int n , m ;
  cout << "Ile liczb zsumowac? " ;
  cin >> n ;
  cout << "Od ktorej? " ;
  cin >> m ;
}
