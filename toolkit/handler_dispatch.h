#pragma once

#include <functional>
#include <string>

namespace toolkit {

// The message of a failure that carries none (not a std::exception).
inline constexpr const char* kUnknownFailure = "Unknown failure";

// Handlers run through here, so that a failure never crosses Qt's frames: it
// is caught and handed to the failure reporter, and the program goes on.
void RunHandler(const std::function<void()>& handler);

// The error box: the failure's message (ErrorBoxText) under the application
// title, with the stop icon and one OK button, modal over the whole program,
// over the active window, which is active again afterwards with its focus.
void ShowErrorBox(const std::string& message);

// What reports a failure's message; the default shows the error box.
using FailureReporter = std::function<void(const std::string& message)>;
void SetFailureReporter(FailureReporter reporter);
void ReportFailure(const std::string& message);
// From inside a paint: reported once the event loop is back.
void ReportFailureLater(const std::string& message);

// The error box's text: the message, with a full stop added when its last
// character is past "." in the character table.
std::string ErrorBoxText(const std::string& message);

}  // namespace toolkit
