// Gives seven tries at guessing sekret, with a hint after each miss.
main ( ) {
  int sekret = 37 , strzal , proby = 0 ;
  cout << "Zgadnij liczbe od 1 do 100. Masz 7 prob." ;
  for ( int i = 1 ; i <= 7 ; i ++ ) {
    cout << "Proba " << i << ": " ;
    cin >> strzal ;
    proby ++ ;
    if ( strzal < sekret ) {
      cout << "Za malo." ;
    }
    if ( strzal > sekret ) {
      cout << "Za duzo." ;
    }
    if ( strzal == sekret ) {
      cout << "Brawo, zgadles w " << proby << " probach." ;
      // Ends the loop early: the update makes i 8 and the test fails.
      i = 7 ;
    }
  }
  // strzal still holds the last guess, so a hit on the seventh try is no loss.
  if ( strzal != sekret ) {
    cout << "Koniec prob. Szukana liczba to " << sekret ;
  }
}
