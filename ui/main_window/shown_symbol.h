#pragma once
// The symbol the main window shows, as the parts that save, print, copy or run rows see it.

#include <QString>
#include <string>

#include "logo/logo_code.h"
#include "picture/code_options.h"
#include "picture/raster.h"

namespace ui {

class TShownSymbol {
 public:
  virtual ~TShownSymbol() = default;

  // The text box's text, exactly as shown (CR LF line breaks).
  virtual const std::u16string& Text() const = 0;
  // Its length as the text box counts it (a line break counts 2).
  virtual int TextLength() const = 0;
  // The preview raster: version 0 (a blank raster) when the text fits no symbol; with a logo that
  // fits, its area is light.
  virtual const picture::TRaster& Raster() const = 0;
  // The options it is drawn with: "Opções do código…" as chosen, at the level the text's
  // assistant asked for.
  virtual const picture::TCodeOptions& Options() const = 0;
  // The logo in its centre, as "Opções do código…" chose it (Image null: none).
  virtual const logo::TLogoChoice& Logo() const = 0;
  // "Opções do código…" as chosen, for rows other than the shown text.
  virtual const picture::TCodeOptions& ChosenOptions() const = 0;
  // The status bar's text for it: version, fill and level.
  virtual QString StatusText() const = 0;
  // Puts text into the text box and draws its symbol at once, as a typed text would be.
  virtual void Show(const std::u16string& text) = 0;
  // Puts text back into the text box; its symbol follows when it differs.
  virtual void Restore(const std::u16string& text) = 0;
};

}  // namespace ui
