#pragma once
// Every text the main window shows, in one place.

#include <QString>
#include <string>

namespace ui::texts {

inline const QString kTextToEncode = QStringLiteral("Texto a codificar:");
inline constexpr std::u16string_view kPlaceholder = u"digita aqui o texto para o código";
inline const QString kModeCaption = QStringLiteral("Gerar");
inline const QString kSingleMode = QStringLiteral("Um código");
inline const QString kBatchMode = QStringLiteral("Vários códigos");
inline const QString kGenerate = QStringLiteral("Gerar");
inline const QString kSave = QStringLiteral("Gravar");
inline const QString kListData = QStringLiteral("Dados para os códigos");
inline const QString kQuit = QStringLiteral("Sair");
inline const QString kFolderLabel = QStringLiteral("Pasta para os ficheiros:");
inline const QString kPickFolder = QStringLiteral("...");
inline const QString kJpegFilter = QStringLiteral("Jpeg files (*.jpg)");
inline const QString kJpegSuffix = QStringLiteral("jpg");
// The save dialog's filters after the JPEG one, each with the format it writes.
inline const QString kPngFilter = QStringLiteral("PNG files (*.png)");
inline const QString kSvgFilter = QStringLiteral("SVG files (*.svg)");
inline const QString kPdfFilter = QStringLiteral("PDF files (*.pdf)");
// The preview's context menu.
inline const QString kCopy = QStringLiteral("Copiar");
// The file a drag of the preview gives.
inline const QString kDraggedFileName = QStringLiteral("codigo-qr.png");
inline const QString kNoFolder = QStringLiteral("Tens de indicar a pasta para os códigos.");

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

}  // namespace ui::texts
