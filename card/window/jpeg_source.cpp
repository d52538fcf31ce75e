#include "card/window/jpeg_source.h"

#include <QFile>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

#include "card/jpeg_picture.h"
#include "toolkit/run_aside.h"

namespace card {
namespace {

using Samples = std::vector<std::uint8_t>;

// Wraps the decoder's buffer without a copy; the image frees it, once it holds it.
QImage ToImage(DecodedPicture&& decoded) {
  if (decoded.rowsDecoded == 0) return {};
  auto samples = std::make_unique<Samples>(std::move(decoded.samples));
  const bool indexed = decoded.format == PixelFormat::Indexed8;
  QImage image(samples->data(), decoded.width, decoded.rowsDecoded, decoded.width * (indexed ? 1 : 3),
               indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888,
               [](void* buffer) { delete static_cast<Samples*>(buffer); }, samples.get());
  if (image.isNull()) return {};  // refused: the buffer is still ours, and goes with `samples`
  samples.release();
  if (indexed) {
    QList<QRgb> colours;
    for (const auto& [r, g, b] : decoded.palette) colours.append(qRgb(r, g, b));
    image.setColorTable(colours);
  }
  return image;
}

toolkit::PicturePixels Decode(std::span<const std::uint8_t> bytes, bool paletted) {
  DecodedPicture decoded = DecodeJpeg(bytes, {.palettedDisplay = paletted});
  std::string failure = std::move(decoded.failure);
  return {ToImage(std::move(decoded)), std::move(failure)};
}

// A picture's bytes: the program's own where it is packed uncompressed (they
// live as long as the program), else a copy read from its file.
struct PictureBytes {
  std::span<const std::uint8_t> bytes;
  std::shared_ptr<const QByteArray> owned;
};

PictureBytes ReadBytes(std::string_view resource) {
  const QString path = QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
  const QResource packed(path);
  if (packed.isValid() && packed.compressionAlgorithm() == QResource::NoCompression) {
    return {{packed.data(), static_cast<std::size_t>(packed.size())}, nullptr};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot read the picture " + std::string(resource));
  auto owned = std::make_shared<const QByteArray>(file.readAll());
  return {{reinterpret_cast<const std::uint8_t*>(owned->constData()), static_cast<std::size_t>(owned->size())},
          std::move(owned)};
}

toolkit::PicturePixels Decode(const PictureBytes& picture, bool paletted) { return Decode(picture.bytes, paletted); }

}  // namespace

// An opened picture's decode: begun ahead on a worker, or run by its first
// paint; either way once. Reached from the window's thread only.
struct JpegPictures::Pending {
  PictureBytes picture;
  bool paletted = false;
  std::shared_future<toolkit::PicturePixels> begun;  // valid once begun ahead
  bool taken = false;

  void begin() {
    if (taken || begun.valid()) return;
    begun = toolkit::RunAside([picture = picture, paletted = paletted] { return Decode(picture, paletted); });
  }
  toolkit::PicturePixels take() {
    taken = true;
    toolkit::PicturePixels pixels = begun.valid() ? begun.get() : Decode(picture, paletted);
    begun = {};  // the pixels are the picture's alone now
    picture = {};
    return pixels;
  }
};

PictureDisplay ScreenDisplay() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return {.paletted = screen != nullptr && screen->depth() <= 8};
}

void JpegPictures::decodeShownAhead(std::span<const toolkit::ControlRow> controls) {
  // Each on a worker of its own: on several cores the slowest alone sets
  // when the first paint can have them all.
  for (const toolkit::ControlRow& control : controls) {
    const auto* row = std::get_if<toolkit::PictureRow>(&control);
    if (row == nullptr || row->hidden) continue;
    PictureBytes picture = ReadBytes(row->picture.resource);
    ahead_[std::string(row->picture.resource)] = toolkit::RunAside(
        [picture = std::move(picture), paletted = display_.paletted] { return Decode(picture, paletted); });
  }
}

toolkit::OpenedPicture JpegPictures::open(std::string_view resource) {
  PictureBytes picture = ReadBytes(resource);
  const HeaderResult header = ReadJpegHeader(picture.bytes);
  if (!header.header) throw std::runtime_error(header.failure);
  const QSize size(header.header->width, header.header->height);
  auto pending = std::make_shared<Pending>(Pending{std::move(picture), display_.paletted, {}, false});
  if (const auto ahead = ahead_.find(resource); ahead != ahead_.end()) {
    pending->begun = ahead->second;  // started on these very bytes, for this display
    ahead_.erase(ahead);
  }
  opened_[std::string(resource)] = pending;
  return {size, [pending] { return pending->take(); }};
}

void JpegPictures::decodeAhead(std::string_view resource) {
  if (const auto opened = opened_.find(resource); opened != opened_.end()) opened->second->begin();
}

}  // namespace card
