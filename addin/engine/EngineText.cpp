/*
 * Builds the texts the engine writes into pages, the status bar and its messages, plus the folder
 * text of a listed page; all of it is plain string work, and only folderText can throw.
 */
#include "EngineText.h"

#include "com/Error.h"

namespace tagwright::EngineText {

QString languageWord(const QString& scriptUrl)
{
    // Only the last two characters count, lowered: "a.JS" gives JavaScript, "a.vbs" gives
    // VBScript.
    return scriptUrl.right(2).toLower() == QLatin1String("js") ? QStringLiteral("JavaScript")
                                                              : QStringLiteral("VBScript");
}

QString linkText(const QString& language, const QString& relativeSource)
{
    return QStringLiteral("<SCRIPT LANGUAGE=\"") + language + QStringLiteral("\" src=\"") + relativeSource
        + QStringLiteral("\"></SCRIPT>");
}

QString processingStatus(const QString& pagePath)
{
    return QStringLiteral("Processing ") + pagePath;
}

QString parsingStatus(const QString& pagePath)
{
    // The threshold and the cut differ on purpose: the panel's width was measured for 27.
    if (pagePath.size() < 25)
        return QStringLiteral("Parsing ") + pagePath;
    // A path of 25 or 26 characters is kept whole and still gets "...".
    return QStringLiteral("Parsing ") + pagePath.left(27) + QStringLiteral("...");
}

QString folderText(const QString& pageUrl, const QString& webUrl, const QString& fileName)
{
    QString text = pageUrl;
    if (!webUrl.isEmpty())
        text.remove(webUrl, Qt::CaseSensitive);
    if (!fileName.isEmpty())
        text.remove(fileName, Qt::CaseSensitive);
    if (text == QLatin1String("/"))
        return text;
    if (text.isEmpty())
        throw com::controlError(5, QStringLiteral("Invalid procedure call or argument"));
    text.chop(1);
    return text;
}

QString failureText(const char* sentence, const QString& description)
{
    return QString::fromLatin1(sentence) + QStringLiteral("\r\n\r\n") + description;
}

QString withForwardSlashes(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

}  // namespace tagwright::EngineText
