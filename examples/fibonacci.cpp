// Prints the first n Fibonacci terms by sliding the pair a, b along.
main ( ) {
  int n , a = 0 , b = 1 , nastepny ;
  cout << "Ile wyrazow ciagu Fibonacciego? " ;
  cin >> n ;
  for ( int i = 1 ; i <= n ; i ++ ) {
    cout << i << ": " << a ;
    nastepny = a + b ;
    a = b ;
    b = nastepny ;
  }
}
