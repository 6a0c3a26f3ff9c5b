// Counts down from start to 1, deriving i from the rising k.
main ( ) {
  int start , i ;
  cout << "Od ilu odliczac? " ;
  cin >> start ;
  for ( int k = 0 ; k < start ; k ++ ) {
    i = start - k ;
    cout << i << "..." ;
  }
  cout << "Start" ;
}
