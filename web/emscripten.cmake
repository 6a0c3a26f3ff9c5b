# Settings of the page's build, with Emscripten.

# Native WebAssembly exceptions (the run's unguarded errors are exceptions),
# which cost nothing until one is thrown.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# One module, linked statically.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

# Emscripten's toolchain searches its own system root only. The two
# header-only libraries of the conversions come from the build machine's
# Debian packages, through a folder that holds them alone, so that no other
# header of the build machine can be found.
set(host_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(library fast_float fmt)
  find_path(${library}_headers ${library} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${${library}_headers}/${library} ${host_headers}/${library} SYMBOLIC)
endforeach()

add_library(FastFloat::fast_float INTERFACE IMPORTED)
set_target_properties(FastFloat::fast_float PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
# Nothing formats by locale: with a fixed separator fmt leaves std::locale,
# and with it all of the C++ library's locale facets, out of the module (a
# sixth of it).
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
set_target_properties(fmt::fmt-header-only PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${host_headers}
  INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY=1;FMT_STATIC_THOUSANDS_SEPARATOR=0")
