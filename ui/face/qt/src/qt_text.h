// The forms' UTF-8 as Qt's text, for the Qt face's own sources.
#pragma once

#include <QString>
#include <string_view>

namespace velkora {

inline QString qt_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velkora
