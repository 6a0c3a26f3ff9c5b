# Writes the bytes of INPUT into OUTPUT as a C++ array, so that the library
# holds the page itself: cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -P embed.cmake
file(READ ${INPUT} content HEX)
string(LENGTH "${content}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made from ${INPUT} by embed.cmake.\n#include <cstddef>\n\nnamespace tarvik {\n"
  "extern const unsigned char language_page_bytes[] = {\n${bytes}\n};\n"
  "extern const std::size_t language_page_size = ${size};\n}\n")
