#pragma once
// A written document of label sheets read back as a printer would draw it: every page rendered
// by poppler, each label's own area scanned by zbar, and the bytes found compared with the text
// its row gave. A label whose code prints unreadable, or lands on another label, is found.

#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet_layout.h"
#include "sheet/sheet_writer.h"

namespace verify {
struct TGreyPicture;
}

namespace sheet {

// The resolution pages are drawn at to read them back: a common printer's.
constexpr int kCheckDpi = 300;

struct TLabelCheck {
  int Sheet = 0;        // from 1
  int Label = 0;        // on its sheet, from 1
  std::size_t Row = 0;  // the row it was drawn for, from 1
  std::string Sha256;   // of the text's bytes, 64 hexadecimal digits
  double ModuleMm = 0;  // the side of a module drawn
  bool ReadBack = false;
  std::string Reason;  // why not, as a clause: "no code is found in its area"; empty when read
  // Read back, but readers that guess the character set (zbar without its binary mode) show this
  // text instead (UTF-8); nothing when they show the text or it was not asked.
  std::optional<std::string> Shown;
};

class TSheetCheck {
 public:
  // checkShown: also read each label whose text is not all ASCII as readers that guess the
  // character set do, for codes without the UTF-8 ECI mark.
  explicit TSheetCheck(const TSheetLayout& layout, bool checkShown = false)
      : FLayout(layout), FCheckShown(checkShown) {}

  // Records a label drawn (outcome of TSheetWriter::Add, kDrawn) for row, its code holding
  // textBytes. Labels come in the order they were drawn.
  void Expect(const TLabelOutcome& outcome, std::size_t row, std::string_view textBytes);

  // Reads pdf (the whole document as written) back at dpi: every label recorded gets ReadBack
  // and Reason. Throws verify::TReadBackError when poppler or zbar cannot be loaded or pdf cannot
  // be opened; a page missing from it leaves its labels unread, with the reason.
  void Check(std::string_view pdf, int dpi = kCheckDpi);
  // The same for one page (from 0) drawn elsewhere at dpi (for a printer): its labels get
  // ReadBack and Reason; the other pages' stay as they are.
  void CheckPage(int page, const verify::TGreyPicture& drawn, int dpi);

  const std::vector<TLabelCheck>& Labels() const { return FLabels; }
  std::size_t NotReadBack() const;

 private:
  // Starts scanning, on the cores, the labels from first that lie on page (from 0) of drawn;
  // gives the index past them and the scans to wait for.
  std::size_t ScanPage(int page, std::shared_ptr<const verify::TGreyPicture> drawn, int dpi,
                       std::size_t first, std::vector<std::future<void>>& scans);

  TSheetLayout FLayout;
  bool FCheckShown = false;
  std::vector<TLabelCheck> FLabels;
};

}  // namespace sheet
