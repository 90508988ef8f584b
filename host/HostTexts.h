// The host's own texts and icons, for Qt.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "core/Catalogues.h"

// Actions.cpp puts this catalogue last in a header's list, so its texts fill in what the header's
// own catalogues lack.
inline constexpr const char* kHostCatalogue = "Manikin";

inline QString HostText(std::string_view key, const QStringList& parameters = {}) {
    ZYRMsgCatalog::Parameters texts;
    for (const QString& parameter : parameters) texts.emplace_back(parameter.toStdString());
    return QString::fromStdString(ZYRMsgCatalog::BuildMessage(kHostCatalogue, key, texts));
}
