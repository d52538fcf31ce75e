#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/layout_rows.h"
#include "toolkit/picture.h"

namespace card {

// What the pictures are decoded for: a display of 8 bits a pixel or fewer
// shows them quantized to 236 colours.
struct PictureDisplay {
  bool paletted = false;
};

// The primary screen's, once the application object exists.
PictureDisplay ScreenDisplay();

// JPEG pictures packed into the program, decoded through libjpeg for one
// display: the header is read when a picture is opened (a bad one throws
// "JPEG error #N"), the pixels when it is first drawn, or ahead of that.
class JpegPictures {
 public:
  explicit JpegPictures(PictureDisplay display) : display_(display) {}

  // Starts decoding the pictures among `controls` that are shown from the
  // start, each on a thread of its own, from the program's packed bytes:
  // begun first thing, before the application object exists, they run while
  // the rest starts up. Each is handed to its picture when opened, whose
  // first paint takes it: failures are reported there, as for any decode. A
  // decode that no picture takes is never waited for.
  void decodeShownAhead(std::span<const toolkit::ControlRow> controls);

  // Begins decoding an opened picture on a worker thread, unless its decode
  // is begun or taken already: its first paint takes the result and reports
  // its failure, as for any decode, and it is never decoded twice.
  void decodeAhead(std::string_view resource);

  toolkit::OpenedPicture open(std::string_view resource);
  // For a row: the opener of these pictures, valid while they live. A JPEG
  // always covers its rectangle: `transparent` changes nothing for it.
  toolkit::PictureOpener opener() {
    return [this](std::string_view resource, bool /*transparent*/) { return open(resource); };
  }

 private:
  struct Pending;

  PictureDisplay display_;
  std::map<std::string, std::shared_future<toolkit::PicturePixels>, std::less<>> ahead_;  // begun, not yet opened
  std::map<std::string, std::shared_ptr<Pending>, std::less<>> opened_;
};

}  // namespace card
