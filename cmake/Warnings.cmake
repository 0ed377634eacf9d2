# Warnings on for our own code; errors in CI. Sanitizers for the test build.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(TIERLANDS_WERROR)
  add_compile_options(-Werror)
endif()
if(TIERLANDS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
