// What a tooltip or a label puts on the screen as text, read the way Qt reads
// it: plain text as it is, text that Qt takes for markup as what the markup
// says. So a test sees "under.bmp" where a user would see it underlined.
#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

// The text a label shows: its text as it is, or, where the label reads its
// text as markup (by its format, or by Qt's guess for automatic), what the
// markup says.
inline QString textShownBy(const QLabel* label)
{
    const QString text = label->text();
    const bool markup = label->textFormat() == Qt::RichText
                        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!markup)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The tooltip on the screen, if one is.
inline QLabel* shownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    }
    return nullptr;
}

// Asks `widget` for its tooltip at `at`, as resting the pointer there does
// once the delay is over, and gives the text shown; a null text when no
// tooltip shows. The tooltip is closed again at once: told to hide, it would
// stay on the screen a while and pass for the next one asked for.
inline QString toolTipShownFor(QWidget* widget, QPoint at)
{
    if (QLabel* earlier = shownToolTip())
        earlier->close();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    QLabel* tip = shownToolTip();
    const QString text = tip ? textShownBy(tip) : QString();
    if (tip)
        tip->close();
    return text;
}
