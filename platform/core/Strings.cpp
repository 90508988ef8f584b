/*
 * Compares bytes first and converts to QString only when they differ, so that "Ä" and "ä" count as
 * the same but for case.
 */
#include "core/Strings.h"

#include <QString>

ZYRUnicodeString::Likeness ZYRUnicodeString::Compare(std::string_view other) const {
    if (std::string_view(*this) == other) return Identical;
    const QString otherText = QString::fromUtf8(other.data(), static_cast<qsizetype>(other.size()));
    return QString::fromStdString(*this).compare(otherText, Qt::CaseInsensitive) == 0 ? SameButForCase : Different;
}
