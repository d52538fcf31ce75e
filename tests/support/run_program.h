#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Runs `program` with `arguments`, each passed as one argument, standard error
// into `errors` (or discarded), and returns its exit status (-1 if it did not
// exit). A cross-built test starts it through the same emulator as itself.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& errors = {});

}  // namespace test_support
