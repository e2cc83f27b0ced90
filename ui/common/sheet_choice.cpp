/*
 * Turns a TSheetChoice and a sheet layout into what the label dialogs show and check: the layouts
 * offered, their captions, and the reason why a choice gives no codes or no captions. The
 * functions keep no state, so a caller can ask again after each change of the choice. Whether a
 * code fits is decided in one place, sheet::NoCodeReason; NoCodeText words its refusal and
 * FittingCodeMm searches for a side it accepts. An empty text from either refusal function means
 * that the choice can be used.
 */
#include "ui/common/sheet_choice.h"

#include <algorithm>
#include <cmath>

#include "sheet/label_geometry.h"
#include "text/trim.h"
#include "ui/common/text_conversion.h"

namespace ui {
namespace {

// A length as the user reads it: "63,5 mm".
QString Millimetres(double mm) {
  return QString::fromStdString(sheet::MillimetreText(mm)).replace(u'.', u',') +
         QStringLiteral(" mm");
}

QString PageName(const sheet::TPageSize& page) {
  // The measures must match exactly and in this orientation: an A4 page turned on its side is
  // described by its width and height.
  if (page.WidthMm == sheet::kA4.WidthMm && page.HeightMm == sheet::kA4.HeightMm) {
    return QStringLiteral("A4");
  }
  if (page.WidthMm == sheet::kLetter.WidthMm && page.HeightMm == sheet::kLetter.HeightMm) {
    return QStringLiteral("Carta");  // the US Letter page, by its Portuguese name
  }
  return QStringLiteral("página de ") + Millimetres(page.WidthMm) + QStringLiteral(" x ") +
         Millimetres(page.HeightMm);
}

sheet::TCodeSize CodeSizeOf(const TSheetChoice& choice) {
  // A default TCodeSize stands for a choice without a side, the largest code the label holds.
  if (!choice.CodeMm) return {};
  return {sheet::TCodeSize::TKind::kCodeMm, *choice.CodeMm};
}

}  // namespace

std::vector<sheet::TSheetLayout> SheetLayouts(const std::string& templates) {
  // The built-in layouts come first, so LayoutNamed finds a built-in one before a template of the
  // same name.
  std::vector<sheet::TSheetLayout> layouts = sheet::BuiltInLayouts();
  for (sheet::TSheetLayout& layout : sheet::ReadGlabelsTemplates(templates).Layouts) {
    layouts.push_back(std::move(layout));
  }
  return layouts;
}

const sheet::TSheetLayout& LayoutNamed(const std::vector<sheet::TSheetLayout>& layouts,
                                       const std::string& name) {
  const auto found = std::find_if(layouts.begin(), layouts.end(), [&](const auto& layout) {
    return sheet::SameLayoutName(layout.Name, name);
  });
  // The result refers to an element of layouts, so the vector must outlive it and stay unchanged;
  // front() also needs it not to be empty.
  return found == layouts.end() ? layouts.front() : *found;
}

QString LayoutCaption(const sheet::TSheetLayout& layout) {
  const int labels = sheet::LabelsPerSheet(layout);
  return QString::fromStdString(layout.Name) + QStringLiteral(" — ") + QString::number(labels) +
         (labels == 1 ? QStringLiteral(" etiqueta de ") : QStringLiteral(" etiquetas de ")) +
         Millimetres(layout.LabelWidthMm).chopped(3) + QStringLiteral(" x ") +
         Millimetres(layout.LabelHeightMm) + QStringLiteral(", ") + PageName(layout.Page);
}

QString NoCodeText(const sheet::TSheetLayout& layout, const TSheetChoice& choice) {
  const bool captions = choice.Caption != TCaptionKind::kNone;
  const sheet::TCodeSize size = CodeSizeOf(choice);
  if (sheet::NoCodeReason(layout, captions, size).empty()) return {};
  // The text begins with "uma" so that the sentences below can put "N" or "n" before it and get
  // "Numa" or "numa".
  const QString label = QStringLiteral("uma etiqueta de ") +
                        Millimetres(layout.LabelWidthMm).chopped(3) + QStringLiteral(" x ") +
                        Millimetres(layout.LabelHeightMm) +
                        (captions ? QStringLiteral(" com legenda") : QString());
  QString why;
  // The lack of any room is tested first, since no other size would help then. Next comes a side
  // the user gave, and what remains is the largest code, whose modules would be too small.
  if (sheet::CodeRoomMm(layout, captions) <= 0) {
    why = QStringLiteral("N") + label + QStringLiteral(" não cabe nenhum código.");
  } else if (choice.CodeMm) {
    why = QStringLiteral("Um código de ") + Millimetres(*choice.CodeMm) +
          QStringLiteral(" com a sua margem não cabe n") + label + QStringLiteral(".");
  } else {
    why = QStringLiteral("Para ") + label +
          QStringLiteral(" qualquer código teria módulos de menos de ") +
          Millimetres(sheet::kSmallestModuleMm) + QStringLiteral(".");
  }
  // The label is tried again without its caption, with the same size, so the hint appears only
  // when dropping the caption really solves it.
  const bool fitsBare = captions && sheet::NoCodeReason(layout, false, size).empty();
  return fitsBare ? why + QStringLiteral(" Sem legenda, cabe.") : why;
}

double FittingCodeMm(const sheet::TSheetLayout& layout, bool captions, double sideMm) {
  const auto fits = [&](double mm) {
    return sheet::NoCodeReason(layout, captions, {sheet::TCodeSize::TKind::kCodeMm, mm}).empty();
  };
  if (fits(sideMm)) return sideMm;
  // The smallest symbol, whose quiet zone is the widest part of its side, sets the bound.
  const double room = sheet::CodeRoomMm(layout, captions) * sheet::kSmallestSymbolModules /
                      (sheet::kSmallestSymbolModules + 2 * sheet::kLabelQuietZone);
  // Counting whole steps avoids the rounding error that repeated subtraction of 0.1 would gather.
  // With a bound of 21.37 mm and 30 mm asked, the first side tried is 21.3, then 21.2, down to 3
  // mm. A room of 0 or less never enters the loop.
  for (long steps = std::lround(std::floor(std::min(room, sideMm) / kSheetCodeStepMm));
       steps * kSheetCodeStepMm >= kMinSheetCodeMm; --steps) {
    if (fits(steps * kSheetCodeStepMm)) return steps * kSheetCodeStepMm;
  }
  // Nothing fits, so the side asked for stays as it was, and NoCodeText can name it in its reason.
  return sideMm;
}

std::vector<row_template::TRowTemplate> CaptionTemplates(const TSheetChoice& choice) {
  std::vector<row_template::TRowTemplate> templates;
  std::u16string_view rest = choice.CaptionTemplate;
  while (!rest.empty()) {
    // The last line has no line break after it: find then gives npos, which min turns into the
    // length of the rest.
    const std::size_t end = std::min(rest.find(u'\n'), rest.size());
    if (!text::IsBlank(rest.substr(0, end))) templates.emplace_back(rest.substr(0, end));
    // Steps over the line and its break, but not past the end. "{n}", an empty line and
    // "{Produto}" take 4, 1 and 9 characters and leave two templates.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return templates;
}

QString CaptionTemplateRefusal(const TSheetChoice& choice,
                               const std::vector<std::u16string>& columns) {
  // A template kept from an earlier choice is not looked at while another kind of caption is
  // chosen, so it cannot hold that choice up.
  if (choice.Caption != TCaptionKind::kTemplate) return {};
  std::vector<row_template::TRowTemplate> templates;
  try {
    templates = CaptionTemplates(choice);
  } catch (const row_template::TTemplateError& error) {
    return QStringLiteral("O modelo da legenda não serve: ") +
           QString::fromStdString(error.Portuguese());
  }
  if (templates.empty()) return QStringLiteral("Escreve o modelo da legenda.");
  // Blank lines were already left out, so they do not count towards the two allowed.
  if (templates.size() > static_cast<std::size_t>(kMostCaptionLines)) {
    return QStringLiteral("A legenda tem no máximo duas linhas.");
  }
  for (const row_template::TRowTemplate& made : templates) {
    for (const std::u16string& column : made.Columns()) {
      const bool known = std::any_of(columns.begin(), columns.end(), [&](const auto& name) {
        // Both names are trimmed, so spaces around a header or inside the braces do not matter.
        // The first column not found ends the search and is the one named.
        return text::Trim(name) == text::Trim(column);
      });
      if (known) continue;
      return columns.empty() ? QStringLiteral(
                                   "As linhas não vêm de uma folha de cálculo importada com "
                                   "cabeçalho: não há coluna «") +
                                   ToQString(column) + QStringLiteral("».")
                             : QStringLiteral("A folha de cálculo importada não tem a coluna «") +
                                   ToQString(column) + QStringLiteral("».");
    }
  }
  return {};
}

int StartOnSheet(const sheet::TSheetLayout& layout, const TSheetChoice& choice) {
  // std::clamp needs its upper bound not to be below the lower one, hence the max with 1. A start
  // of 30 on a sheet of 21 labels becomes 21.
  return std::clamp(choice.Start, 1, std::max(1, sheet::LabelsPerSheet(layout)));
}

}  // namespace ui
