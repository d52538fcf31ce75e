// Every decode the program starts and ends passes the recorder (a test linked
// with decode_recorder wraps jpeg_start_decompress and jpeg_destroy_decompress):
// which thread each runs on, and when it ends, is seen from outside the
// program's code. A decode may be held at its start until another has ended,
// so that they end in a known order.
#pragma once

#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

// The decodes begun since the last call: on this thread, and in all.
struct Decodes {
  int here = 0, all = 0;
};
Decodes TakeDecodes();

// Begun decodes that have not ended.
std::size_t RunningDecodes();
// Whether a decode of a picture this wide has ended.
bool DecodeEnded(JDIMENSION width);

// From now on a decode of a picture `width` wide waits at its start until one
// `untilEndOf` wide has ended; ReleaseHold() ends that rule.
void HoldDecodes(JDIMENSION width, JDIMENSION untilEndOf);
void ReleaseHold();
