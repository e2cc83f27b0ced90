#include "verify/qr_scan.h"

#include <zbar.h>

#include <memory>

namespace verify {
namespace {

// zbar's fourcc for 8-bit grey.
constexpr unsigned long kGreyFourcc = 0x30303859;  // "Y800"

struct TScannerDeleter {
  void operator()(zbar::zbar_image_scanner_t* scanner) const {
    zbar::zbar_image_scanner_destroy(scanner);
  }
};
struct TImageDeleter {
  void operator()(zbar::zbar_image_t* image) const { zbar::zbar_image_destroy(image); }
};

}  // namespace

std::optional<std::string> ScanQrCode(const TGreyPicture& picture, int lineSpacing) {
  if (picture.Width < 1 || picture.Height < 1) return std::nullopt;
  const std::unique_ptr<zbar::zbar_image_scanner_t, TScannerDeleter> scanner(
      zbar::zbar_image_scanner_create());
  // Only QR Code: another symbology could see a false code in the modules. Binary mode gives the
  // payload's bytes as they were encoded.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_X_DENSITY,
                                      lineSpacing);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_Y_DENSITY,
                                      lineSpacing);
  const std::unique_ptr<zbar::zbar_image_t, TImageDeleter> image(zbar::zbar_image_create());
  zbar::zbar_image_set_format(image.get(), kGreyFourcc);
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(picture.Width),
                            static_cast<unsigned>(picture.Height));
  // zbar only reads the pixels; it frees nothing of ours without a cleanup handler.
  zbar::zbar_image_set_data(image.get(), picture.Pixels.data(), picture.Pixels.size(), nullptr);
  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return std::nullopt;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get());
       symbol != nullptr; symbol = zbar::zbar_symbol_next(symbol)) {
    if (zbar::zbar_symbol_get_type(symbol) != zbar::ZBAR_QRCODE) continue;
    return std::string(zbar::zbar_symbol_get_data(symbol),
                       zbar::zbar_symbol_get_data_length(symbol));
  }
  return std::nullopt;
}

}  // namespace verify
