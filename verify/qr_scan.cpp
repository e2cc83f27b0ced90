#include "verify/qr_scan.h"

#include <zbar.h>

#include <memory>

#include "verify/loaded_library.h"

namespace verify {
namespace {

// zbar's fourcc for 8-bit grey.
constexpr unsigned long kGreyFourcc = 0x30303859;  // "Y800"

// The functions of zbar the scan calls, loaded at the first scan.
struct TZbar {
  TLoadedLibrary Library{"libzbar.so.0"};
#define SELVAR_ZBAR(name) decltype(zbar::name)* name = Library.Function<decltype(zbar::name)>(#name)
  SELVAR_ZBAR(zbar_image_scanner_create);
  SELVAR_ZBAR(zbar_image_scanner_destroy);
  SELVAR_ZBAR(zbar_image_scanner_set_config);
  SELVAR_ZBAR(zbar_image_create);
  SELVAR_ZBAR(zbar_image_destroy);
  SELVAR_ZBAR(zbar_image_set_format);
  SELVAR_ZBAR(zbar_image_set_size);
  SELVAR_ZBAR(zbar_image_set_data);
  SELVAR_ZBAR(zbar_scan_image);
  SELVAR_ZBAR(zbar_image_first_symbol);
  SELVAR_ZBAR(zbar_symbol_next);
  SELVAR_ZBAR(zbar_symbol_get_type);
  SELVAR_ZBAR(zbar_symbol_get_data);
  SELVAR_ZBAR(zbar_symbol_get_data_length);
#undef SELVAR_ZBAR
};

// Loaded once, by the first thread that scans; a failure is thrown to each caller.
const TZbar& Zbar() {
  static const TZbar zbar;
  return zbar;
}

// zbar's payload of the first QR Code symbol in picture: its bytes in binary mode, else its text.
std::optional<std::string> Scan(const TGreyPicture& picture, int lineSpacing, bool binary) {
  if (picture.Width < 1 || picture.Height < 1) return std::nullopt;
  const TZbar& z = Zbar();
  const auto destroyScanner = [&](zbar::zbar_image_scanner_t* s) {
    z.zbar_image_scanner_destroy(s);
  };
  const auto destroyImage = [&](zbar::zbar_image_t* i) { z.zbar_image_destroy(i); };
  const std::unique_ptr<zbar::zbar_image_scanner_t, decltype(destroyScanner)> scanner(
      z.zbar_image_scanner_create(), destroyScanner);
  // Only QR Code: another symbology could see a false code in the modules. Binary mode gives the
  // payload's bytes as they were encoded.
  z.zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  z.zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  z.zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY,
                                  binary ? 1 : 0);
  z.zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_X_DENSITY,
                                  lineSpacing);
  z.zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_Y_DENSITY,
                                  lineSpacing);
  const std::unique_ptr<zbar::zbar_image_t, decltype(destroyImage)> image(z.zbar_image_create(),
                                                                          destroyImage);
  z.zbar_image_set_format(image.get(), kGreyFourcc);
  z.zbar_image_set_size(image.get(), static_cast<unsigned>(picture.Width),
                        static_cast<unsigned>(picture.Height));
  // zbar only reads the pixels; it frees nothing of ours without a cleanup handler.
  z.zbar_image_set_data(image.get(), picture.Pixels.data(), picture.Pixels.size(), nullptr);
  if (z.zbar_scan_image(scanner.get(), image.get()) <= 0) return std::nullopt;
  for (const zbar::zbar_symbol_t* symbol = z.zbar_image_first_symbol(image.get());
       symbol != nullptr; symbol = z.zbar_symbol_next(symbol)) {
    if (z.zbar_symbol_get_type(symbol) != zbar::ZBAR_QRCODE) continue;
    return std::string(z.zbar_symbol_get_data(symbol), z.zbar_symbol_get_data_length(symbol));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ScanQrCode(const TGreyPicture& picture, int lineSpacing) {
  return Scan(picture, lineSpacing, true);
}

std::optional<std::string> ScanQrCodeAsShown(const TGreyPicture& picture, int lineSpacing) {
  return Scan(picture, lineSpacing, false);
}

}  // namespace verify
