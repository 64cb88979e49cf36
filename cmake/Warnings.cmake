# One set of warnings for all of our own code; every warning is an error.
add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
  -Wno-missing-field-initializers)

add_library(corvane_sanitizers INTERFACE)
if(CORVANE_SANITIZE)
  target_compile_options(corvane_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(corvane_sanitizers INTERFACE -fsanitize=address,undefined)
elseif(CORVANE_TSAN)
  target_compile_options(corvane_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(corvane_sanitizers INTERFACE -fsanitize=thread)
endif()
