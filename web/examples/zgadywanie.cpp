// Gives ten tries at guessing 37, with a hint after each miss.
main ( ) {
  int sekret = 37 , proba , ile = 0 ;
  cout << "Zgadnij liczbe od 1 do 100." ;
  for ( int runda = 0 ; runda < 10 ; runda ++ ) {
    cout << "Twoja proba: " ;
    cin >> proba ;
    ile ++ ;
    if ( proba < sekret ) {
      cout << "Za malo." ;
    }
    if ( proba > sekret ) {
      cout << "Za duzo." ;
    }
    if ( proba == sekret ) {
      cout << "Brawo. Liczba prob: " << ile ;
      // Ends the loop, since runda < 10 no longer holds.
      runda = 10 ;
    }
  }
}
