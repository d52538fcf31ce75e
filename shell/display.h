#pragma once

#include <string>

namespace shell {

// Why no window can be shown here, in one line: no display at all, or one
// that cannot be reached (a closed X server, an ssh session without X
// forwarding). Empty when a window can be shown. Qt itself would abort.
std::string DisplayProblem();

}  // namespace shell
