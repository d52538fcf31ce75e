#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace card {

// libjpeg's error manager, extended with the place to jump back to. Fatal
// errors record their msg_code and text and longjmp to `jump`; warnings are
// counted in base.num_warnings; no message is ever written to stderr.
struct JpegErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to this
  std::jmp_buf jump;
  int failureCode;                // msg_code of the fatal error; 0 while none
  char message[JMSG_LENGTH_MAX];  // its text; empty while none
};

// Points cinfo's error handling at `manager`; call before jpeg_CreateDecompress
// (or jpeg_CreateCompress).
void InstallErrorManager(jpeg_decompress_struct* cinfo, JpegErrorManager* manager);
void InstallErrorManager(jpeg_compress_struct* cinfo, JpegErrorManager* manager);

// Runs step(cinfo, context) with `manager` armed. False when libjpeg raised a
// fatal error inside it; the error's code is then in manager->failureCode.
// The step and everything it calls must own nothing with a destructor: a
// longjmp out of it runs none.
bool RunGuarded(JpegErrorManager* manager, void (*step)(jpeg_decompress_struct*, void*),
                jpeg_decompress_struct* cinfo, void* context);
// The same for a compression, the writer's twin.
bool RunGuarded(JpegErrorManager* manager, void (*step)(jpeg_compress_struct*, void*),
                jpeg_compress_struct* cinfo, void* context);

}  // namespace card
