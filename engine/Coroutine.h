#pragma once
// The coroutine library under one name. The web build's standard library (libc++ 13, with
// clang 14) still has it only as <experimental/coroutine>, in std::experimental; clang 14
// finds the coroutine traits there by itself.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rv {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace rv
#else
#include <experimental/coroutine>
namespace rv {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace rv
#endif
