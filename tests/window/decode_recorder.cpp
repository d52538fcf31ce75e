/*
 * Stands between the program and libjpeg: the linker sends calls of the two wrapped functions
 * here, and each is noted under one mutex before it goes on to the real function. A start enters
 * the running set; a destroy moves its picture to the ended widths and wakes held starts. Ended
 * widths are not cleared, so a width that ended once satisfies later holds too.
 */
#include "tests/window/decode_recorder.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {
std::mutex decodesMutex;
std::condition_variable decodeEnded;
std::vector<std::thread::id> decodeThreads;
std::set<j_decompress_ptr> running;
std::multiset<JDIMENSION> endedWidths;  // of the decodes begun, by picture width
struct Hold {
  JDIMENSION width = 0, untilEndOf = 0;
} hold;
}  // namespace

extern "C" boolean __real_jpeg_start_decompress(j_decompress_ptr cinfo);
extern "C" boolean __wrap_jpeg_start_decompress(j_decompress_ptr cinfo) {
  {
    std::unique_lock lock(decodesMutex);
    decodeThreads.push_back(std::this_thread::get_id());
    running.insert(cinfo);
    if (cinfo->image_width == hold.width) {
      // Waiting gives up the mutex, so the other decode can begin and end meanwhile; one that
      // ended earlier lets this pass at once.
      decodeEnded.wait(lock, [] { return endedWidths.count(hold.untilEndOf) > 0; });
    }
  }
  return __real_jpeg_start_decompress(cinfo);
}
extern "C" void __real_jpeg_destroy_decompress(j_decompress_ptr cinfo);
extern "C" void __wrap_jpeg_destroy_decompress(j_decompress_ptr cinfo) {
  {
    const std::lock_guard lock(decodesMutex);
    // A destroy whose decode was not begun, or has already ended, erases nothing and counts as no
    // end.
    if (running.erase(cinfo) != 0) endedWidths.insert(cinfo->image_width);
  }
  decodeEnded.notify_all();
  __real_jpeg_destroy_decompress(cinfo);
}

Decodes TakeDecodes() {
  const std::lock_guard lock(decodesMutex);
  Decodes counted;
  for (const std::thread::id thread : decodeThreads) {
    counted.here += thread == std::this_thread::get_id() ? 1 : 0;
    ++counted.all;
  }
  decodeThreads.clear();
  return counted;
}

std::size_t RunningDecodes() {
  const std::lock_guard lock(decodesMutex);
  return running.size();
}

bool DecodeEnded(JDIMENSION width) {
  const std::lock_guard lock(decodesMutex);
  return endedWidths.count(width) > 0;
}

void HoldDecodes(JDIMENSION width, JDIMENSION untilEndOf) {
  const std::lock_guard lock(decodesMutex);
  hold = {.width = width, .untilEndOf = untilEndOf};
}

void ReleaseHold() {
  const std::lock_guard lock(decodesMutex);
  hold = {};
}
