# Warnings on for our own code; errors in CI. Sanitizers for the test builds: AddressSanitizer with
# UndefinedBehaviorSanitizer for the whole suite, ThreadSanitizer for the server's thread build.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(TIERLANDS_WERROR)
  add_compile_options(-Werror)
endif()
if(TIERLANDS_SANITIZE AND TIERLANDS_THREAD_SANITIZE)
  message(FATAL_ERROR "TIERLANDS_SANITIZE and TIERLANDS_THREAD_SANITIZE cannot be used in one build")
endif()
if(TIERLANDS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TIERLANDS_THREAD_SANITIZE)
  # Boost.Asio's handler recycling uses atomic_thread_fence, which ThreadSanitizer does not model; GCC warns of
  # it in every file that includes Asio.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  add_link_options(-fsanitize=thread)
endif()
