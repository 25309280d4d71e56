# SPDX-License-Identifier: MIT
# Applies TLX27N_SANITIZE to every target of the build.
if(TLX27N_SANITIZE)
  add_compile_options(-fsanitize=${TLX27N_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${TLX27N_SANITIZE})
  if(TLX27N_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()
