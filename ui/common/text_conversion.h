#pragma once
// The one place where text crosses between Qt and the toolkit-free core (UTF-16 both sides).

#include <QString>
#include <string>

namespace ui {

inline QString ToQString(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

}  // namespace ui
