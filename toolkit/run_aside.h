#pragma once

#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace toolkit {

// Runs `work` on a thread of its own, which nobody waits for but the one who
// asks for its result: a result never asked for holds nothing up. Where no
// thread can be had, the work runs instead on the thread that first asks.
template <class Work>
std::shared_future<std::invoke_result_t<Work>> RunAside(Work work) {
  using Result = std::invoke_result_t<Work>;
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
  std::shared_future<Result> result = task->get_future().share();
  try {
    std::thread([task] { (*task)(); }).detach();  // `task` is still ours if this throws
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, [task, result] {
             (*task)();
             return result.get();
           }).share();
  }
  return result;
}

}  // namespace toolkit
