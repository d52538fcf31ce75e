#pragma once

#include <string>

namespace shell {

// The display the windows will be shown on, as far as it can be told before
// Qt starts.
struct DisplayDescription {
  // Why no window can be shown here, in one line: no display at all, or one
  // that cannot be reached (a closed X server, an ssh session without X
  // forwarding). Empty when a window can be shown. Qt itself would abort.
  std::string problem;
  bool paletted = false;  // 8 bits a pixel or fewer, as the X server's default screen says
};

DisplayDescription DescribeDisplay();

}  // namespace shell
