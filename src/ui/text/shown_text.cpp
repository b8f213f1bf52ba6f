// Byte strings to Qt's text and back, in one place.
//
// QFile::decodeName is not used for names: it replaces every byte that is not
// UTF-8 with U+FFFD, so "caf\xe9" and "caf\xe8" look alike and neither says
// what the name is, and encodeName of that text gives other bytes than the
// name's. Names therefore never go back through QString at all.
#include "ui/text/shown_text.h"

#include <QTextDocument>

#include "core/text/display_text.h"

namespace pixmoor {

QString shownText(std::string_view bytes)
{
    const std::string text = displayUtf8(bytes);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string bytesOf(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString plainToolTip(std::string_view bytes)
{
    const QString text = shownText(bytes);
    // The same test the tooltip applies decides; plain-looking text is kept
    // as it is, so it also reads back as itself.
    if (!Qt::mightBeRichText(text))
        return text;
    // Kept on one line with its blanks, as plain text would be.
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString plainWindowTitle(std::string_view bytes)
{
    QString text = shownText(bytes);
    // Qt shows "[*][*]" as "[*]".
    text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return text;
}

}  // namespace pixmoor
