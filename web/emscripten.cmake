# Settings of the page's build, with Emscripten.

# Native WebAssembly exceptions (the run's unguarded errors are exceptions),
# which cost nothing until one is thrown.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# One module, linked statically.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

# Emscripten's toolchain searches its own system root only. The header-only
# library that reads numbers comes from the build machine's Debian package,
# through a folder that holds it alone, so that no other header of the build
# machine can be found.
set(host_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
find_path(fast_float_headers fast_float PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${fast_float_headers}/fast_float ${host_headers}/fast_float SYMBOLIC)

add_library(FastFloat::fast_float INTERFACE IMPORTED)
set_target_properties(FastFloat::fast_float PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
