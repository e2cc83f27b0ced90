#include "list/spreadsheet_look.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "list/spreadsheet_reader.h"
#include "text/trim.h"

namespace list {
namespace {

constexpr char16_t kSeparators[] = {u';', u',', u'\t'};
constexpr std::size_t kLeastFields = 3;
// Longer than this, a first-line field is a text, not a column's name.
constexpr std::size_t kLongestColumnName = 40;

// Headers of the column that holds a code's text, compared without case.
constexpr std::u16string_view kTextNames[] = {
    u"texto",     u"text",    u"url",       u"link",    u"ligação", u"conteúdo",
    u"conteudo",  u"content", u"contenido", u"contenu", u"inhalt",  u"qr",
    u"código qr", u"qr code", u"dados",     u"data",    u"valor",   u"value"};
// Headers of the column that names the files.
constexpr std::u16string_view kNameNames[] = {
    u"ficheiro",  u"nome do ficheiro", u"arquivo", u"file",  u"filename",
    u"file name", u"archivo",          u"fichier", u"datei", u"dateiname"};

// line's fields at separator; a separator inside quotes does not split.
std::vector<std::u16string> Fields(std::u16string_view line, char16_t separator) {
  std::vector<std::u16string> fields(1);
  bool quoted = false;
  for (const char16_t c : line) {
    if (c == u'"') {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool IsQuotedLine(std::u16string_view line) {
  const std::u16string_view trimmed = text::Trim(line);
  return trimmed.size() > 1 && trimmed.front() == u'"' &&
         (trimmed.back() == u'"' || trimmed.find(u"\";") != trimmed.npos ||
          trimmed.find(u"\",") != trimmed.npos || trimmed.find(u"\"\t") != trimmed.npos);
}

// A column's name: a word or a few, not a number, a link or a long text.
bool IsColumnName(std::u16string_view field) {
  const std::u16string_view name = text::Trim(field);
  const bool letter = std::any_of(name.begin(), name.end(), [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0xC0;
  });
  return letter && name.size() <= kLongestColumnName && name.find(u"://") == name.npos;
}

std::u16string Lower(std::u16string_view text) {
  std::u16string lower(text::Trim(text));
  for (char16_t& c : lower) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  }
  return lower;
}

// The first column, from 1, whose header is one of names; 0 for none.
template <std::size_t N>
std::size_t ColumnNamed(const std::vector<std::u16string>& header,
                        const std::u16string_view (&names)[N]) {
  for (std::size_t column = 0; column < header.size(); ++column) {
    if (std::find(std::begin(names), std::end(names), Lower(header[column])) != std::end(names)) {
      return column + 1;
    }
  }
  return 0;
}

bool IsKnownName(const std::u16string& field) {
  const std::u16string lower = Lower(field);
  return IsHeaderWord(field) ||
         std::find(std::begin(kTextNames), std::end(kTextNames), lower) != std::end(kTextNames) ||
         std::find(std::begin(kNameNames), std::end(kNameNames), lower) != std::end(kNameNames);
}

void ChooseColumns(TSpreadsheetLook& look, const std::vector<std::u16string>& secondLine) {
  look.NameColumn = std::max<std::size_t>(ColumnNamed(look.HeaderNames, kNameNames), 1);
  std::size_t text = ColumnNamed(look.HeaderNames, kTextNames);
  // Else the first column holding a link, else the one after the name.
  for (std::size_t column = 0; text == 0 && column < secondLine.size(); ++column) {
    if (column + 1 != look.NameColumn && secondLine[column].find(u"://") != std::u16string::npos) {
      text = column + 1;
    }
  }
  look.TextColumn = text != 0 && text != look.NameColumn ? text : look.NameColumn % look.Fields + 1;
}

}  // namespace

TSpreadsheetLook LookAtLines(const std::vector<std::u16string>& lines) {
  TSpreadsheetLook look;
  if (lines.size() < 2) return look;
  const auto quoted = std::count_if(lines.begin(), lines.end(),
                                    [](const std::u16string& line) { return IsQuotedLine(line); });
  look.Quoted = 2 * static_cast<std::size_t>(quoted) > lines.size();
  for (const char16_t separator : kSeparators) {
    std::map<std::size_t, std::size_t> linesWith;  // fields -> lines
    for (const std::u16string& line : lines) ++linesWith[Fields(line, separator).size()];
    const auto most = std::max_element(linesWith.begin(), linesWith.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    if (most->first >= kLeastFields && 2 * most->second > lines.size() &&
        most->first > look.Fields) {
      look.Fields = most->first;
      look.Separator = separator;
    }
  }
  if (look.Fields == 0) {
    look.Looks = look.Quoted;
    return look;
  }
  const std::vector<std::u16string> first = Fields(lines[0], look.Separator);
  const std::vector<std::u16string> second = Fields(lines[1], look.Separator);
  // A header: words all, and either a column's usual name among them or data under them that
  // is not words alone (numbers, prices, links).
  const bool header = first.size() == look.Fields &&
                      std::all_of(first.begin(), first.end(), IsColumnName) &&
                      (std::any_of(first.begin(), first.end(), IsKnownName) ||
                       !std::all_of(second.begin(), second.end(), IsColumnName));
  if (header) {
    for (const std::u16string& name : first) look.HeaderNames.emplace_back(text::Trim(name));
  }
  look.Looks = look.Quoted || header;
  ChooseColumns(look, second);
  return look;
}

}  // namespace list
