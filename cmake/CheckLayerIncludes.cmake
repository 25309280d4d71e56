# SPDX-License-Identifier: MIT
# cmake -DLAYER=<folder> -DALLOWED=<folders> -DLAYERS=<every layer folder> -DSOURCES=<files>
#       -DSTAMP=<file> -P CheckLayerIncludes.cmake
#
# Fails when one of the sources includes a header of a controller layer that LAYER may not use
# (`#include "<layer>/..."` with <layer> in LAYERS but not in ALLOWED); writes STAMP otherwise.
cmake_minimum_required(VERSION 3.25)
set(wrong "")
foreach(source IN LISTS SOURCES)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z]+)/.*" "\\1" folder "${line}")
    if(folder IN_LIST LAYERS AND NOT folder IN_LIST ALLOWED)
      string(APPEND wrong "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(wrong)
  string(REPLACE ";" ", " below "${ALLOWED}")
  message(FATAL_ERROR "${LAYER}/ may include only from ${below}; it includes from above:${wrong}")
endif()
file(WRITE ${STAMP} "")
