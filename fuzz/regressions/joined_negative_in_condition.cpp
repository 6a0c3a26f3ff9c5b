// A condition comparing an int with a chain of two joined subtractions.
main ( ) {
int i1 ;
float f2 = 0 ;
bool b3 ;
if ( i1 > i1 + i1 -1.5 -1.5 ) b3 = false ;
}
