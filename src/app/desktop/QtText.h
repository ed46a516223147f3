#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace pm {

// The model keeps UTF-8 strings; Qt keeps UTF-16.
inline QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQt(const QString& text) { return text.toStdString(); }

// A colour of the model (0xRRGGBB).
inline QColor ColorOf(int32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A caption as the person reads it: the "^" marks dropped and "#SISTEMA#" named.
QString ShownCaption(std::string_view caption, std::string_view productName);
// A message box text: the same, with "\r" (and "\r\n") as line breaks.
QString ShownMessage(std::string_view text, std::string_view productName);

}  // namespace pm
