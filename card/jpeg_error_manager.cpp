#include "card/jpeg_error_manager.h"

namespace card {
namespace {

extern "C" void ExitOnError(j_common_ptr cinfo) {
  // base is the first member, so the error manager is the JpegErrorManager.
  auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  manager->failureCode = manager->base.msg_code;
  std::longjmp(manager->jump, 1);
}

extern "C" void DropMessage(j_common_ptr) {}

extern "C" void DropWarning(j_common_ptr, int) {}

}  // namespace

void InstallErrorManager(jpeg_decompress_struct* cinfo, JpegErrorManager* manager) {
  cinfo->err = jpeg_std_error(&manager->base);
  manager->base.error_exit = ExitOnError;
  manager->base.output_message = DropMessage;
  manager->base.emit_message = DropWarning;
  manager->failureCode = 0;
}

// Nothing in this frame has a destructor: none would run across the longjmp.
bool RunGuarded(JpegErrorManager* manager, void (*step)(jpeg_decompress_struct*, void*),
                jpeg_decompress_struct* cinfo, void* context) {
  if (setjmp(manager->jump) != 0) return false;
  step(cinfo, context);
  return true;
}

}  // namespace card
