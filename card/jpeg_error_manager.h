#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace card {

// libjpeg's error manager, extended with the place to jump back to. Fatal
// errors record their msg_code and longjmp to `jump`; messages and warnings
// are dropped, so libjpeg never writes to stderr.
struct JpegErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to this
  std::jmp_buf jump;
  int failureCode;  // msg_code of the fatal error; 0 while none
};

// Points cinfo's error handling at `manager`; call before jpeg_CreateDecompress.
void InstallErrorManager(jpeg_decompress_struct* cinfo, JpegErrorManager* manager);

// Runs step(cinfo, context) with `manager` armed. False when libjpeg raised a
// fatal error inside it; the error's code is then in manager->failureCode.
// The step and everything it calls must own nothing with a destructor: a
// longjmp out of it runs none.
bool RunGuarded(JpegErrorManager* manager, void (*step)(jpeg_decompress_struct*, void*),
                jpeg_decompress_struct* cinfo, void* context);

}  // namespace card
