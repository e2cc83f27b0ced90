#pragma once
// A PDF document of label sheets, written by cairo as it goes: each sheet is handed to the sink
// when the next one begins, so a run of any length holds one sheet at a time, never all codes.

#include <cairo.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "caption/caption_text.h"
#include "logo/logo_code.h"
#include "picture/raster.h"
#include "qr/qr_code_symbol.h"
#include "sheet/label_geometry.h"
#include "sheet/sheet_layout.h"

namespace sheet {

struct TSheetSettings {
  TSheetLayout Layout;
  bool Captions = true;
  TCodeSize Size;
  qr::TSymbolOptions Symbol;         // level, raised level, UTF-8 ECI
  int Start = 0;                     // the first label used on the first sheet, from 0
  bool Outlines = false;             // a thin border round every label of every sheet
  bool Codes = true;                 // false draws the captions alone, to see where they fall
  std::optional<long long> Created;  // the document's date (seconds since 1970), else none
  // A logo in the centre of every code (Logo.Image set), each code read back before it is drawn.
  logo::TLogoChoice Logo;
};

enum class TLabelResult {
  kDrawn,
  kTooLong,   // the text fits no symbol at the level: the label stays blank
  kTooLarge,  // the code at the size asked for does not fit the label: the label stays blank
  kNoLogo,    // the logo does not fit the symbol or its code does not read back: blank
};

struct TLabelOutcome {
  TLabelResult Result = TLabelResult::kDrawn;
  double ModuleMm = 0;     // the side of a module drawn
  int Sheet = 0;           // from 1
  int Label = 0;           // on its sheet, from 1
  std::u32string Missing;  // the caption's characters no installed font has, drawn as boxes
  std::string Reason;      // why kNoLogo
};

// The bytes of the document, in order; may throw, which ends the writing with that exception.
using TSink = std::function<void(std::string_view bytes)>;

class TSheetWriter {
 public:
  // Starts a document of settings.Layout's page size; the layout must have no LayoutProblem and
  // settings.Start must be one of its labels. Throws TExportError "cairo error: ..." when cairo
  // fails.
  TSheetWriter(const TSheetSettings& settings, TSink sink);
  ~TSheetWriter();
  TSheetWriter(const TSheetWriter&) = delete;
  TSheetWriter& operator=(const TSheetWriter&) = delete;

  // Takes the next label (a new sheet when the last is full) for the code of text (UTF-8 in byte
  // mode) with caption (UTF-8) under it when the settings want captions. A failed label stays
  // blank and is used all the same, so that every later row keeps its place. Throws what the
  // sink throws, or TExportError.
  TLabelOutcome Add(const std::u16string& text, std::string_view caption);

  // Ends the last sheet and the document; the sink has had every byte. Throws as Add.
  void Finish();

  int Sheets() const { return FSheet; }

 private:
  void NextLabel();
  void DrawOutlines();
  std::u32string DrawCaption(std::string_view caption, const TLabelBox& label,
                             const TLabelPlaces& places);
  void DrawCode(const picture::TRaster& modules, const TLabelPlaces& places, double moduleMm,
                const logo::TLogoArea* area);
  void Check();
  // The logo's area on modules (the symbol of text), cleared there, once the same code with the
  // logo has read back. Throws logo::TLogoError or TExportError.
  logo::TLogoArea LabelLogoArea(const std::u16string& text, picture::TRaster& modules) const;

  TSheetSettings FSettings;
  TSink FSink;
  std::exception_ptr FSinkFailure;
  cairo_surface_t* FSurface = nullptr;
  cairo_t* FCairo = nullptr;
  std::unique_ptr<caption::TCaptionText> FCaptionText;  // made at the first caption
  double FRoomMm = 0;
  int FSheet = 0;  // the sheet being drawn, from 1; 0 before the first
  int FLabel = 0;  // the next label on it, from 0
};

}  // namespace sheet
