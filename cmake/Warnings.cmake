# tlx27n_warnings(target): the project's warning set, fatal on GCC and Clang.
function(tlx27n_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
    -Wformat=2 -Werror)
endfunction()
