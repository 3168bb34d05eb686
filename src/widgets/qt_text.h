#pragma once

// Texts cross between the model (std::string, UTF-8) and the widgets
// (QString) here, so every dialog reads Chinese texts the same way.

#include <QString>
#include <string>

namespace zel {

inline QString qtext(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

inline std::string stdtext(const QString& text)
{
    return text.toStdString();
}

}  // namespace zel
