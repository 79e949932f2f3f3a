# Warning flags per compiler for every target of the project. TARVO_WERROR makes them errors: on in
# our own builds and CI (the Makefile sets it), off for a packager whose newer compiler may warn
# about something new.
option(TARVO_WERROR "Treat compiler warnings as errors" OFF)

if(MSVC)
  add_compile_options(/W4 /permissive- /utf-8)
  if(TARVO_WERROR)
    add_compile_options(/WX)
  endif()
else()
  add_compile_options(-Wall -Wextra)
  if(TARVO_WERROR)
    add_compile_options(-Werror)
  endif()
endif()
