#pragma once

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace toolkit {

// Runs `work` on a thread of its own. Where no thread can be had, it runs
// instead on the thread that first asks for its result, so that the work is
// done either way.
template <class Work>
std::future<std::invoke_result_t<Work>> RunAside(Work work) {
  try {
    return std::async(std::launch::async, work);  // a copy: `work` is still ours if this throws
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

}  // namespace toolkit
