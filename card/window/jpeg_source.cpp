#include "card/window/jpeg_source.h"

#include <QFile>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>

#include <memory>
#include <span>
#include <stdexcept>

#include "card/jpeg_picture.h"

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

}  // namespace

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
  return {QSize(header.header->width, header.header->height), [bytes, owned, paletted] {
            DecodedPicture decoded = DecodeJpeg(bytes, {.palettedDisplay = paletted});
            std::string failure = std::move(decoded.failure);
            return toolkit::PicturePixels{ToImage(std::move(decoded)), std::move(failure)};
          }};
}

}  // namespace card
