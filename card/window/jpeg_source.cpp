#include "card/window/jpeg_source.h"

#include <QFile>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>

#include <future>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>

#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"
#include "toolkit/run_aside.h"

namespace card {
namespace {

std::optional<bool> forcedPaletted;

bool PalettedDisplay() {
  if (forcedPaletted) return *forcedPaletted;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->depth() <= 8;
}

// Wraps the decoder's buffer without a copy; the image frees it.
QImage ToImage(DecodedPicture&& decoded) {
  if (decoded.rowsDecoded == 0) return {};
  auto* samples = new std::vector<std::uint8_t>(std::move(decoded.samples));
  const bool indexed = decoded.format == PixelFormat::Indexed8;
  QImage image(samples->data(), decoded.width, decoded.rowsDecoded, decoded.width * (indexed ? 1 : 3),
               indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888,
               [](void* buffer) { delete static_cast<std::vector<std::uint8_t>*>(buffer); }, samples);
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

// Decodes started ahead, for a display with full colour, until their picture takes them.
std::map<std::string, std::shared_future<toolkit::PicturePixels>, std::less<>>& DecodedAhead() {
  static std::map<std::string, std::shared_future<toolkit::PicturePixels>, std::less<>> decodes;
  return decodes;
}

}  // namespace

std::vector<std::string> DecodeShownPicturesAhead() {
  std::vector<std::string> started;
  for (const toolkit::ControlRow& row : CardControls()) {
    if (row.kind != toolkit::ControlKind::Picture || row.hidden || row.picture.open != OpenJpeg) continue;
    const QResource packed(QString::fromUtf8(row.picture.resource.data(),
                                             static_cast<qsizetype>(row.picture.resource.size())));
    if (!packed.isValid() || packed.compressionAlgorithm() != QResource::NoCompression) continue;
    const std::span<const std::uint8_t> bytes(packed.data(), static_cast<std::size_t>(packed.size()));
    DecodedAhead()[std::string(row.picture.resource)] = toolkit::RunAside([bytes] { return Decode(bytes, false); }).share();
    started.emplace_back(row.picture.resource);
  }
  return started;
}

void ForcePalettedDisplay(std::optional<bool> paletted) { forcedPaletted = paletted; }

toolkit::OpenedPicture OpenJpeg(std::string_view resource, bool /*transparent*/) {
  // A JPEG always covers its rectangle: transparency changes nothing for it.
  const QString path = QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
  std::shared_ptr<const QByteArray> owned;  // a file's bytes; packed ones live as long as the program
  std::span<const std::uint8_t> bytes;
  const QResource packed(path);
  if (packed.isValid() && packed.compressionAlgorithm() == QResource::NoCompression) {
    bytes = {packed.data(), static_cast<std::size_t>(packed.size())};
  } else {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot read the picture " + std::string(resource));
    owned = std::make_shared<const QByteArray>(file.readAll());
    bytes = {reinterpret_cast<const std::uint8_t*>(owned->constData()), static_cast<std::size_t>(owned->size())};
  }
  const HeaderResult header = ReadJpegHeader(bytes);
  if (!header.header) throw std::runtime_error(header.failure);
  // Asked now: the decode may run on another thread, away from the screens.
  const bool paletted = PalettedDisplay();
  const QSize size(header.header->width, header.header->height);
  if (const auto ahead = DecodedAhead().find(resource); ahead != DecodedAhead().end()) {
    const std::shared_future<toolkit::PicturePixels> decoded = ahead->second;
    DecodedAhead().erase(ahead);
    if (!paletted) return {size, [decoded] { return decoded.get(); }};  // started on these very bytes
  }
  return {size, [bytes, owned, paletted] { return Decode(bytes, paletted); }};
}

}  // namespace card
