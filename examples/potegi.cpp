// Prints potega before doubling it, so k = 0 shows 1.
main ( ) {
  int potega = 1 ;
  for ( int k = 0 ; k <= 32 ; k ++ ) {
    cout << "2 do potegi " << k << " = " << potega ;
    potega *= 2 ;
  }
  cout << "int ma 32 bity: 2 do potegi 31 to juz za duzo." ;
}
