#pragma once
// Every text the list window shows, in one place. A "&" marks the access key of a caption (Alt and
// that letter); Qt underlines the letter and does not show the "&".

#include <QString>
#include <QStringList>

#include "list/spreadsheet_look.h"
#include "ui/common/text_conversion.h"

namespace ui::list_texts {

inline const QString kCaption = QStringLiteral("Selvar QR Code - Lista");

// The grid's header row.
inline const QString kMarkHeader = QStringLiteral("INCLUIR");
inline const QString kFileNameHeader = QStringLiteral("FICHEIRO");
inline const QString kTextHeader = QStringLiteral("TEXTO");

// The top bar: captions, items and hints.
inline const QString kGoToStartHint = QStringLiteral("Início");
inline const QString kAllNone = QStringLiteral("&Tudo/Nada");
inline const QString kAllNoneHint = QStringLiteral("Marcar/Desmarcar tudo");
// The separators " ;", " ," and "Tab" are the same in both groups, so the groups carry the keys.
inline const QString kImportSeparatorCaption = QStringLiteral("Separador &Importação");
inline const QString kImportSeparatorHint = QStringLiteral("Separador do ficheiro de Importação");
inline const QString kExportSeparatorCaption = QStringLiteral("Separador &Exportação");
inline const QString kExportSeparatorHint =
    QStringLiteral("Separador para o ficheiro de Exportação");
inline const QStringList kSeparatorItems = {QStringLiteral(" ;"), QStringLiteral(" ,"),
                                            QStringLiteral("Tab")};
inline const QString kImportModeCaption = QStringLiteral("Importação");
inline const QStringList kImportModeItems = {QStringLiteral("&Limpar"),
                                             QStringLiteral("&Adicionar")};
inline const QString kImportModeHint =
    QStringLiteral("Limpa a tabela ou adiciona aos dados existentes.");
inline const QString kHelpHint = QStringLiteral("Ajuda");
inline const QString kClearAllHint = QStringLiteral("Apagar tudo");
inline const QString kImportHint = QStringLiteral("Importar ficheiro");
inline const QString kExportHint = QStringLiteral("Exportar");
inline const QString kCloseHint = QStringLiteral("Fechar");

// The file dialogs of import and export. Both cases of each pattern, since names on this
// platform are case sensitive.
inline const QString kChooseFileTitle = QStringLiteral("Seleciona o ficheiro");
inline const QString kImportFilter =
    QStringLiteral("Ficheiro Texto (ANSI/UTF) (*.TXT *.CSV *.txt *.csv)");
inline const QString kExportFilter =
    QStringLiteral("Ficheiro TXT (*.TXT *.txt);;Ficheiro CSV (*.CSV *.csv)");
inline const QString kListFileSuffix = QStringLiteral("TXT");
// Spreadsheet files: imported through their own dialog, exported for the round trip.
inline const QString kSpreadsheetFilter =
    QStringLiteral("Folha de cálculo (*.csv *.tsv *.tab *.txt)");
inline const QString kSpreadsheetExportFilter =
    QStringLiteral("Folha de cálculo, como CSV (*.csv)");
// A file with one of these suffixes dropped on the grid is a spreadsheet file.
inline const QStringList kSpreadsheetSuffixes = {QStringLiteral("csv"), QStringLiteral("tsv"),
                                                 QStringLiteral("tab")};

// A file chosen or dropped as a list that looks like a spreadsheet's export: what it looks like
// (its columns by their header's names, else by number), and the two ways to read it.
inline const QString kAsSpreadsheet = QStringLiteral("Folha de cálculo");
inline const QString kAsList = QStringLiteral("Lista");
inline QString ColumnName(const list::TSpreadsheetLook& look, std::size_t column) {
  return column <= look.HeaderNames.size()
             ? QStringLiteral("«") + ToQString(look.HeaderNames[column - 1]) + QStringLiteral("»")
             : QStringLiteral("coluna ") + QString::number(column);
}
inline QString SpreadsheetQuestionText(const QString& fileName,
                                       const list::TSpreadsheetLook& look) {
  QStringList found;
  if (!look.HeaderNames.empty()) {
    QStringList names;
    for (std::size_t column = 1; column <= look.HeaderNames.size(); ++column) {
      names << ColumnName(look, column);
    }
    found << QStringLiteral("as colunas ") + names.join(QStringLiteral(", "));
  } else if (look.Fields > 0) {
    found << QString::number(look.Fields) + QStringLiteral(" colunas");
  }
  if (look.Fields > 0) {
    found << QStringLiteral("separadas por ") +
                 (look.Separator == u'\t'
                      ? QStringLiteral("Tab")
                      : QStringLiteral("\"") + QChar(look.Separator) + QStringLiteral("\""));
  }
  if (look.Quoted) found << QStringLiteral("campos entre aspas");
  QString text = QStringLiteral("O ficheiro \"") + fileName +
                 QStringLiteral("\" parece uma folha de cálculo: tem ") +
                 found.join(QStringLiteral(", ")) + QStringLiteral(".\r\n\r\n") + kAsSpreadsheet +
                 QStringLiteral(": importa-o pelas colunas");
  if (look.Fields > 0) {
    text += QStringLiteral(" (FICHEIRO: ") + ColumnName(look, look.NameColumn) +
            QStringLiteral(", TEXTO: ") + ColumnName(look, look.TextColumn) + QStringLiteral(")");
  }
  return text + QStringLiteral(", que ainda podes mudar.\r\n") + kAsList +
         QStringLiteral(
             ": lê cada linha como uma linha da lista: o nome do ficheiro até ao primeiro "
             "separador e todo o resto, aspas e outros campos incluídos, como texto do código.");
}

// The progress box of a long import.
inline const QString kImporting = QStringLiteral("A importar o ficheiro…");

// A file to import that is not a regular file (a FIFO, a device), named as the picture errors
// name theirs: `Cannot read file "<path>". Is a FIFO, not a regular file`.
inline QString CannotReadFileText(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot read file \"") + path + QStringLiteral("\". ") + reason;
}

// "Fechar" when the copy of a saved list longer than the grid cannot be made (a folder, a FIFO or
// a dangling link where it goes): which file, why, and the way out; the list is not replaced.
inline QString BackupFailedText(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot write file \"") + path + QStringLiteral("\". ") + reason +
         QStringLiteral(".\r\nA lista guardada não foi substituída: apaga ou muda o nome de \"") +
         path + QStringLiteral("\" e carrega outra vez em \"Fechar\".");
}

// "Fechar" when the saved list changed since this window read it (another window of the program,
// another program): keep both lists, replace the other, or save nothing.
inline const QString kSavedListChanged = QStringLiteral(
    "A lista guardada foi alterada por outra janela ou outro programa depois de ser lida aqui.\r\n"
    "Juntar: grava as linhas desta tabela e acrescenta-lhes as da lista guardada que faltam "
    "aqui.\r\n"
    "Substituir: grava só as linhas desta tabela; as outras perdem-se.\r\n"
    "Cancelar: não grava; a lista guardada fica como está.");
inline const QString kKeepBoth = QStringLiteral("&Juntar");
inline const QString kReplace = QStringLiteral("&Substituir");
inline const QString kCancel = QStringLiteral("Cancelar");

// The footer: "Linhas preenchidas: 12   Marcadas: 3".
inline QString FooterText(qsizetype filled, qsizetype marked) {
  return QStringLiteral("Linhas preenchidas: ") + QString::number(filled) +
         QStringLiteral("   Marcadas: ") + QString::number(marked);
}

// The help panel, left column.
inline const QString kHelpImport =
    QStringLiteral("Importar dados de um ficheiro texto (.TXT: .CSV).");
inline const QString kHelpFileFormat =
    QStringLiteral("O ficheiro deverá conter um código por linha, no formaro:");
inline const QString kHelpFileNamePart = QStringLiteral("[ficheiro]");
inline const QString kHelpSeparatorPart = QStringLiteral("[separador]");
inline const QString kHelpTextPart = QStringLiteral("[texto]");
inline const QString kHelpExamples = QStringLiteral("Exemplos;");
inline const QString kHelpExampleFileName1 = QStringLiteral("ficheiro1");
inline const QString kHelpExampleText1 = QStringLiteral("texto para o código um");
inline const QString kHelpExampleFileName2 = QStringLiteral("ficheiro2");
inline const QString kHelpExampleText2 = QStringLiteral("texto para o código dois");
inline const QString kHelpExampleSeparator = QStringLiteral(";");
inline const QString kHelpExport =
    QStringLiteral("Exportar dados para um ficheiro texto (.TXT; .CSV). ");
inline const QString kHelpClear = QStringLiteral("Esvaziar a lista");
inline const QString kHelpGoToStart = QStringLiteral("Início");
inline const QString kHelpClose =
    QStringLiteral("Retorna os dados da tabela com os códigos a serem gerados.");
inline const QString kHelpLineBreakNote =
    QStringLiteral("CRTL+Enter numa célula: quebra de linha.");

// The help panel, right column.
inline const QString kHelpMarkHeading = QStringLiteral("INCLUIR:");
inline const QString kHelpMark = QStringLiteral(
    "Indica se  o código é gerado ou não. Duplo clique para marcar/desmarcar. Valida dados de "
    "Ficheiro e Texto.");
inline const QString kHelpFileNameHeading = QStringLiteral("FICHEIRO: ");
inline const QString kHelpFileName = QStringLiteral("O nome do ficheiro a ser gerado");
inline const QString kHelpTextHeading = QStringLiteral("TEXTO: ");
inline const QString kHelpText = QStringLiteral("O texto para o código");
inline const QString kHelpSeparatorsCaption = QStringLiteral("Separador Importação/Exportação");
inline const QStringList kHelpSeparatorItems = {QStringLiteral(";"), QStringLiteral(","),
                                                QStringLiteral("Tab")};
inline const QString kHelpSeparators =
    QStringLiteral("Símbolo separador  usado nos ficheiros de Importação / Exportação");
inline const QString kHelpImportModeHint = QStringLiteral("Importação de dados");
inline const QStringList kHelpImportModeItems = {QStringLiteral("Limpar"),
                                                 QStringLiteral("Adicionar")};
inline const QString kHelpImportMode =
    QStringLiteral("Importa os dados para uma tabela vazia ou acrescenta-os aos já existentes.");
inline const QString kHelpOk = QStringLiteral("OK");

}  // namespace ui::list_texts
