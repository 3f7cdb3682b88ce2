#pragma once
// The coroutine types under one name. The browser build's libc++ (13) still keeps them in
// <experimental/coroutine>; every other build has the C++20 header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace crowdrig::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace crowdrig::coro
#else
#include <experimental/coroutine>
namespace crowdrig::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace crowdrig::coro
#endif
