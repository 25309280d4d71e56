# SPDX-License-Identifier: MIT
# tlx27n_warnings(target): the project's warning set, fatal on GCC and Clang.
#
# GCC 12 reports -Warray-bounds and -Wstringop-overread/-overflow inside libstdc++'s vector insert and copy at -O2 for code that
# stays in bounds (its known false positives on inlined memcpy of ranges), and -Wrestrict inside
# std::string concatenation at -O3 (Release) for strings that cannot overlap; the sanitizer builds
# check bounds at run time instead, so the warning is left to Clang there.
function(tlx27n_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wformat=2 -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow -Wno-restrict>)
endfunction()
