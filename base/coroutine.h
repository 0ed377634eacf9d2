// The coroutine library's two names the engine uses, for every C++ library the game is built with: the standard
// <coroutine>, or the browser build's libc++ 14, which still has them only as <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace base::coroutines {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace base::coroutines
#else
#include <experimental/coroutine>
namespace base::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace base::coroutines
#endif
