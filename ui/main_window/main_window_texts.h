#pragma once
// Every text the main window shows, in one place. A "&" marks the access key of a caption (Alt and
// that letter); Qt underlines the letter and does not show the "&".

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <vector>

#include "qr/qr_code_symbol.h"
#include "sheet/sheet_check.h"
#include "verify/read_back.h"

namespace ui::texts {

inline const QString kTextToEncode = QStringLiteral("&Texto a codificar:");
inline constexpr std::u16string_view kPlaceholder = u"digita aqui o texto para o código";
inline const QString kModeCaption = QStringLiteral("Gerar");
inline const QString kSingleMode = QStringLiteral("&Um código");
inline const QString kBatchMode = QStringLiteral("&Vários códigos");
inline const QString kGenerate = QStringLiteral("&Gerar");
inline const QString kSave = QStringLiteral("G&ravar");
inline const QString kListData = QStringLiteral("&Dados para os códigos");
inline const QString kQuit = QStringLiteral("&Sair");
// Opens the content assistant, which fills "Texto a codificar".
inline const QString kAssistant = QStringLiteral("&Assistente…");
inline const QString kStop = QStringLiteral("Parar");
inline const QString kFolderLabel = QStringLiteral("&Pasta para os ficheiros:");
inline const QString kPickFolder = QStringLiteral("...");
inline const QString kJpegFilter = QStringLiteral("Jpeg files (*.jpg)");
inline const QString kJpegSuffix = QStringLiteral("jpg");
// The save dialog's filters after the JPEG one, each with the format it writes.
inline const QString kPngFilter = QStringLiteral("Ficheiros PNG (*.png)");
inline const QString kSvgFilter = QStringLiteral("Ficheiros SVG (*.svg)");
inline const QString kPdfFilter = QStringLiteral("Ficheiros PDF (*.pdf)");
// The preview's context menu.
inline const QString kCopy = QStringLiteral("Copiar");
// The preview's context menu and Ctrl+P: the shown symbol printed at its true size.
inline const QString kPrint = QStringLiteral("Imprimir…");
// The print job's name, as the printer's queue shows it.
inline const QString kPrintJobName = QStringLiteral("Código QR");
// A printer that could not be started.
inline const QString kPrintFailed = QStringLiteral("Não foi possível imprimir.");
// The file a drag of the preview gives.
inline const QString kDraggedFileName = QStringLiteral("codigo-qr.png");
inline const QString kNoFolder = QStringLiteral("Tens de indicar a pasta para os códigos.");
// The tooltip of "Gerar" while it is disabled: how to enable it.
inline const QString kGenerateHowTo = QStringLiteral(
    "Para gerar: em \"Vários códigos\", marca as linhas em \"Dados para os códigos\" e fecha a "
    "lista com \"Fechar\".");

inline const QString kVerifyEach = QStringLiteral("Verif&icar cada código");
inline const QString kVerifyEachHint = QStringLiteral(
    "Cada ficheiro gravado é lido de volta do disco por um leitor de códigos e comparado com o "
    "texto.");
// The status bar's note after "Gravar" read the saved file back.
inline const QString kReadBack = QStringLiteral("Lido de volta ✔");

// "N / 2000"
inline QString CounterText(int length, int limit) {
  return QString::number(length) + QStringLiteral(" / ") + QString::number(limit);
}

// Progress of a batch run in the status bar: "i / N".
inline QString ProgressText(int done, int total) {
  return QString::number(done) + QStringLiteral(" / ") + QString::number(total);
}

// "Foram gerados N códigos na pasta:  " LF CR folder
inline QString BatchDoneText(int count, const QString& folder) {
  return QStringLiteral("Foram gerados ") + QString::number(count) +
         QStringLiteral(" códigos na pasta:  ") + QChar(u'\n') + QChar(u'\r') + folder;
}

// "Gravar" with a text that fits no symbol.
inline QString TooLongForACodeText(std::size_t bytes, int limit) {
  return QStringLiteral("O texto é longo demais para um código: ") + QString::number(bytes) +
         QStringLiteral(" de ") + QString::number(limit) +
         QStringLiteral(" bytes. Não foi gravado nenhum ficheiro.");
}

// A batch run's summary when the files went to several folders (each chosen in single mode).
inline QString BatchDoneInSeveralFoldersText(int count) {
  return QStringLiteral("Foram gerados ") + QString::number(count) +
         QStringLiteral(" códigos em várias pastas.");
}

// The progress of a row whose text fits no symbol: "i / N · " and the status bar's note.
inline QString ProgressWithNoteText(int done, int total, const QString& note) {
  return ProgressText(done, total) + QStringLiteral(" · ") + note;
}

// Row numbers of a summary line: at most ten, then "…".
inline QString RowNumbers(const std::vector<int>& rows) {
  constexpr std::size_t kMaxRowsShown = 10;
  QStringList shown;
  for (std::size_t i = 0; i < rows.size() && i < kMaxRowsShown; ++i) {
    shown << QString::number(rows[i]);
  }
  if (rows.size() > kMaxRowsShown) shown << QStringLiteral("…");
  return shown.join(QStringLiteral(", "));
}

// The summary's lines on rows that wrote nothing, names that repeated and rows a stop left, each
// after a line break; empty when every row wrote its own file.
inline QString BatchNotesText(const std::vector<int>& tooLongRows,
                              const std::vector<int>& cancelledRows, int repeatedNames,
                              int notRun) {
  QString notes;
  if (!tooLongRows.empty()) {
    notes += QStringLiteral("\nTexto longo demais para um código, nada gravado (linhas ") +
             RowNumbers(tooLongRows) + QStringLiteral(").");
  }
  if (!cancelledRows.empty()) {
    notes += QStringLiteral("\nGravação cancelada (linhas ") + RowNumbers(cancelledRows) +
             QStringLiteral(").");
  }
  if (repeatedNames > 0) {
    notes += QStringLiteral("\nNomes de ficheiro repetidos: ") + QString::number(repeatedNames) +
             QStringLiteral(" (ficou o código da última linha de cada nome).");
  }
  if (notRun > 0) {
    notes += notRun == 1 ? QStringLiteral("\nParado: 1 linha não foi executada.")
                         : QStringLiteral("\nParado: ") + QString::number(notRun) +
                               QStringLiteral(" linhas não foram executadas.");
  }
  return notes;
}

// The summary's line on a row whose code with the logo was refused, after a line break.
inline QString LogoRefusedRowText(int row, const QString& reason) {
  return QStringLiteral("\nLinha ") + QString::number(row) + QStringLiteral(", nada gravado: ") +
         reason;
}
inline QString MoreLogoRefusalsText(int rows) {
  return QStringLiteral("\n… e mais ") + QString::number(rows) +
         (rows == 1 ? QStringLiteral(" linha recusada.") : QStringLiteral(" linhas recusadas."));
}

// The status bar after "Gravar" read its file back: the symbol's note and "Lido de volta ✔".
inline QString ReadBackStatusText(const QString& note) {
  return note + QStringLiteral(" · ") + kReadBack;
}

// The status bar after "Gravar" read its file back, but readers that guess the character set show
// shown instead of the text (at most kShownCharacters of it): the note, what they show, and the
// option that prevents it.
inline constexpr int kShownCharacters = 40;
inline QString ReadBackShownStatusText(const QString& note, QString shown) {
  if (shown.size() > kShownCharacters) {
    shown.truncate(kShownCharacters);
    if (shown.back().isHighSurrogate()) shown.chop(1);
    shown += QChar(u'…');
  }
  return note + QStringLiteral(" · lido de volta, mas alguns leitores mostram «") + shown +
         QStringLiteral("»: liga \"UTF-8 com ECI\" em \"Opções do código…\"");
}

// Why a file did not read back, in the program's words.
inline QString ReadBackFaultText(const verify::TReadBack& readBack) {
  switch (readBack.Fault) {
    case verify::TReadBackFault::kNone:
      break;
    case verify::TReadBackFault::kCannotRead:
      return QStringLiteral("não foi possível lê-lo do disco");
    case verify::TReadBackFault::kCannotDraw:
      return QStringLiteral("o leitor de códigos não conseguiu abrir a imagem");
    case verify::TReadBackFault::kNoSymbol:
      return QStringLiteral(
          "o leitor de códigos não encontra nele nenhum código QR, nem no seu tamanho nem ao "
          "dobro");
    case verify::TReadBackFault::kOtherModules:
      return QStringLiteral("os seus módulos não são os que foram codificados");
    case verify::TReadBackFault::kOtherBytes:
      return QStringLiteral("lê-se como outros bytes que não os do texto (") +
             QString::number(readBack.BytesRead) + QStringLiteral(" bytes lidos, ") +
             QString::number(readBack.BytesEncoded) +
             QStringLiteral(" codificados, a primeira diferença no byte ") +
             QString::number(readBack.FirstDifference) + QStringLiteral(")");
  }
  return {};
}

// "Gravar" wrote a file that does not give its text back; reason (ReadBackFaultText) says why.
// The file stays, for the user to look at.
inline QString NotReadBackText(const QString& path, const QString& reason) {
  return QStringLiteral("O ficheiro foi gravado, mas não foi lido de volta: ") + reason +
         QStringLiteral(".") + QChar(u'\n') + QStringLiteral("Ficou em ") + path +
         QStringLiteral(" para o poderes ver; não o uses sem o verificar.");
}

// The summary's line of a run with "Verificar cada código", after a line break: how many files
// were read back and, at most ten, the rows whose file was not.
inline QString ReadBackNoteText(int readBack, const std::vector<int>& notReadBackRows) {
  QString note = QStringLiteral("\nLidos de volta: ") + QString::number(readBack) +
                 (readBack == 1 ? QStringLiteral(" código") : QStringLiteral(" códigos"));
  if (!notReadBackRows.empty()) {
    note += QStringLiteral("; não lidos de volta, ficheiros mantidos (linhas ") +
            RowNumbers(notReadBackRows) + QStringLiteral(")");
  }
  return note + QStringLiteral(".");
}

// "Opções do código": the button, and why colours chosen there are refused.
inline const QString kCodeOptions = QStringLiteral("&Opções do código…");
inline QString DarkIsLighterText(const QString& dark, const QString& light) {
  return QStringLiteral("A cor escura (") + dark +
         QStringLiteral(") é mais clara do que a cor clara (") + light +
         QStringLiteral(
             "): os leitores procuram módulos escuros sobre um fundo claro. Escolhe "
             "outras cores.");
}
inline QString TooLowContrastText(const QString& dark, const QString& light, double ratio) {
  return QStringLiteral("O contraste de luminância entre a cor escura (") + dark +
         QStringLiteral(") e a cor clara (") + light + QStringLiteral(") é de ") +
         QLocale(QLocale::Portuguese).toString(ratio, 'f', 2) +
         QStringLiteral(":1, abaixo dos 3:1 de que os leitores precisam. Escolhe outras cores.");
}

// The level a text is drawn at against the level it asks for (a SEPA transfer: M), in the status
// bar's third panel and before "Gravar".
inline QString LevelLetter(qr::TQRCodeLevel level) {
  return QString(QChar(u"LMQH"[level]));
}
inline QString LevelRaisedNote(const QString& level) {
  return QStringLiteral("Nível ") + level + QStringLiteral(" só para este texto");
}
inline QString LevelMissedNote(const QString& needed) {
  return QStringLiteral("Atenção: este texto pede o nível ") + needed;
}
inline QString LevelMissedQuestion(const QString& needed, const QString& chosen) {
  return QStringLiteral(
             "Este texto é um pagamento SEPA, que as aplicações dos bancos pedem com o "
             "nível de correção ") +
         needed + QStringLiteral(" ou mais, e em \"Opções do código…\" está escolhido o nível ") +
         chosen + QStringLiteral(". Queres gravá-lo assim mesmo?");
}
// The third panel when the chosen logo does not fit the shown code ("Gravar" says why).
inline const QString kLogoNotShownNote = QStringLiteral("O logótipo não cabe neste código");
inline const QString kSaveAnyway = QStringLiteral("&Gravar");
inline const QString kCancel = QStringLiteral("Cancelar");

// "Folha de etiquetas (PDF)…": the marked rows as one PDF of label sheets, and its save dialog.
inline const QString kLabelSheet = QStringLiteral("&Folha de etiquetas (PDF)…");
inline const QString kLabelSheetFilter = QStringLiteral("PDF (*.pdf)");
inline const QString kPdfSuffix = QStringLiteral("pdf");
// The print job of the marked rows' sheets.
inline const QString kSheetPrintJobName = QStringLiteral("Etiquetas com códigos QR");
inline const QString kNoSheetRows = QStringLiteral(
    "Não há linhas marcadas em \"Dados para os códigos\": não foi gravada nenhuma folha.");

// "N códigos" with the verb before it agreeing: "Foi gerado 1 código", "Foram gerados 2 códigos".
inline QString CodesDoneText(int codes, const QString& one, const QString& many) {
  return (codes == 1
              ? one + QStringLiteral(" 1 código")
              : many + QStringLiteral(" ") + QString::number(codes) + QStringLiteral(" códigos"));
}

inline QString SheetsText(int sheets, const QString& layout) {
  return QStringLiteral(" em ") + QString::number(sheets) +
         (sheets == 1 ? QStringLiteral(" folha") : QStringLiteral(" folhas")) +
         QStringLiteral(" de etiquetas ") + layout;
}

// The summary's first line when the sheets were written into path.
inline QString SheetDoneText(int codes, int sheets, const QString& layout, const QString& path) {
  return CodesDoneText(codes, QStringLiteral("Foi gerado"), QStringLiteral("Foram gerados")) +
         SheetsText(sheets, layout) + QStringLiteral(", no ficheiro:") + QChar(u'\n') + path;
}

// The summary's first line when the sheets were printed.
inline QString SheetPrintedText(int codes, int sheets, const QString& layout) {
  return CodesDoneText(codes, QStringLiteral("Foi impresso"), QStringLiteral("Foram impressos")) +
         SheetsText(sheets, layout) + QStringLiteral(".");
}

// The summary's first line when no row gave a code: no file, no print.
inline QString NoSheetCodesText(bool printing) {
  return printing ? QStringLiteral("Nenhuma linha deu um código: não foi impressa nenhuma folha.")
                  : QStringLiteral("Nenhuma linha deu um código: não foi gravada nenhuma folha.");
}

// The summary's lines on rows whose label stayed blank, after those of BatchNotesText.
inline QString BlankLabelNotesText(const std::vector<int>& tooLargeRows, bool anyBlank) {
  QString notes;
  if (!tooLargeRows.empty()) {
    notes += QStringLiteral("\nEtiqueta pequena demais para o código, nada gravado (linhas ") +
             RowNumbers(tooLargeRows) + QStringLiteral(").");
  }
  if (anyBlank) notes += QStringLiteral("\nAs etiquetas dessas linhas ficaram em branco.");
  return notes;
}

// Row numbers named in full up to ten, then how many more: "linhas 1, 2, …, 10 e mais 5".
inline QString NamedRowsText(const std::vector<int>& rows) {
  constexpr std::size_t kMaxRowsNamed = 10;
  QStringList named;
  for (std::size_t i = 0; i < rows.size() && i < kMaxRowsNamed; ++i) {
    named << QString::number(rows[i]);
  }
  QString text = (rows.size() == 1 ? QStringLiteral("linha ") : QStringLiteral("linhas ")) +
                 named.join(QStringLiteral(", "));
  if (rows.size() > kMaxRowsNamed) {
    text += QStringLiteral(" e mais ") + QString::number(rows.size() - kMaxRowsNamed);
  }
  return text;
}

// The summary's line of label sheets read back, after a line break: how many labels read back
// (on the pages drawn for the printer, when printed) and, at most ten, those that did not by sheet,
// label and row, then how many more.
inline QString SheetReadBackText(const std::vector<sheet::TLabelCheck>& labels, bool printed) {
  constexpr std::size_t kMaxLabelsNamed = 10;
  QStringList failed;
  std::size_t notRead = 0;
  for (const sheet::TLabelCheck& label : labels) {
    if (label.ReadBack || ++notRead > kMaxLabelsNamed) continue;
    failed << QStringLiteral("folha ") + QString::number(label.Sheet) +
                  QStringLiteral(" etiqueta ") + QString::number(label.Label) +
                  QStringLiteral(" (linha ") + QString::number(label.Row) + QStringLiteral(")");
  }
  const std::size_t read = labels.size() - notRead;
  QString note = (printed ? QStringLiteral("\nLidas de volta nas páginas enviadas à impressora: ")
                          : QStringLiteral("\nLidas de volta: ")) +
                 QString::number(read) +
                 (read == 1 ? QStringLiteral(" etiqueta") : QStringLiteral(" etiquetas"));
  if (notRead > 0) {
    note += QStringLiteral("; não lidas de volta: ") + failed.join(QStringLiteral(", "));
    if (notRead > kMaxLabelsNamed) {
      note += QStringLiteral(" e mais ") + QString::number(notRead - kMaxLabelsNamed);
    }
  }
  return note + QStringLiteral(".");
}

// The status bar after a sheet with codes too fine for many phones, and the summary's line.
inline QString SmallModulesText(int codes, const std::vector<int>& rows) {
  return QStringLiteral("Atenção: ") + QString::number(codes) +
         (codes == 1 ? QStringLiteral(" código") : QStringLiteral(" códigos")) +
         QStringLiteral(
             " com módulos de menos de 0,33 mm, que muitos telemóveis não leem à distância "
             "normal (") +
         NamedRowsText(rows) + QStringLiteral(")");
}

}  // namespace ui::texts
