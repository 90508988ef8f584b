// How the web viewer reads a page: what it shows, its title and its scripts.
#pragma once

#include <QString>
#include <QStringList>

struct WebPageParts {
    /// The page without its scripts.
    QString shown;
    QString title;
    /// The texts of its <script> blocks, in order.
    QStringList scripts;
};

WebPageParts SplitWebPage(const QString& page);
