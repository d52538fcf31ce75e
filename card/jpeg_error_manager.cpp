#include "card/jpeg_error_manager.h"

namespace card {
namespace {

extern "C" void ExitOnError(j_common_ptr cinfo) {
  // base is the first member, so the error manager is the JpegErrorManager.
  auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  manager->failureCode = manager->base.msg_code;
  (*manager->base.format_message)(cinfo, manager->message);
  std::longjmp(manager->jump, 1);
}

extern "C" void DropMessage(j_common_ptr) {}

// Warnings (negative levels) are counted as libjpeg's own handler counts them; traces are dropped.
extern "C" void CountWarning(j_common_ptr cinfo, int level) {
  if (level < 0) ++cinfo->err->num_warnings;
}

jpeg_error_mgr* Prepared(JpegErrorManager* manager) {
  jpeg_error_mgr* base = jpeg_std_error(&manager->base);
  base->error_exit = ExitOnError;
  base->output_message = DropMessage;
  base->emit_message = CountWarning;
  manager->failureCode = 0;
  manager->message[0] = '\0';
  return base;
}

}  // namespace

void InstallErrorManager(jpeg_decompress_struct* cinfo, JpegErrorManager* manager) { cinfo->err = Prepared(manager); }
void InstallErrorManager(jpeg_compress_struct* cinfo, JpegErrorManager* manager) { cinfo->err = Prepared(manager); }

// Nothing in these frames has a destructor: none would run across the longjmp.
bool RunGuarded(JpegErrorManager* manager, void (*step)(jpeg_decompress_struct*, void*),
                jpeg_decompress_struct* cinfo, void* context) {
  if (setjmp(manager->jump) != 0) return false;
  step(cinfo, context);
  return true;
}

bool RunGuarded(JpegErrorManager* manager, void (*step)(jpeg_compress_struct*, void*),
                jpeg_compress_struct* cinfo, void* context) {
  if (setjmp(manager->jump) != 0) return false;
  step(cinfo, context);
  return true;
}

}  // namespace card
