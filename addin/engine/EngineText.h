#pragma once

#include <QString>

// The texts the engine writes: into pages, into the status bar, into its messages.
namespace tagwright::EngineText {

inline constexpr const char* MessageTitle = "Orvex Tagwright";
inline constexpr const char* ProcessingFailed = "An error occurred while processing the request.";
inline constexpr const char* ParsingFailed = "An error occurred while parsing your Web site.";
inline constexpr const char* MoreInfoWhileParsing =
    "Parsing Web site.  No changes are being made to your Web site at this time.  Please wait...";

// "JavaScript" when the script URL ends in "js" in any letter case, else "VBScript".
QString languageWord(const QString& scriptUrl);

// <SCRIPT LANGUAGE="language" src="relativeSource"></SCRIPT>, without the line end.
QString linkText(const QString& language, const QString& relativeSource);

// "Processing " and the page's path inside the web.
QString processingStatus(const QString& pagePath);

// "Parsing " and the path; a path of 25 characters or more is cut to 27 and given "...".
QString parsingStatus(const QString& pagePath);

// The "Located In" text of a page: its URL without the web's URL and without its file name,
// then without the last character unless that leaves "/" alone. Throws (invalid procedure
// call) when nothing remains to cut.
QString folderText(const QString& pageUrl, const QString& webUrl, const QString& fileName);

// The fixed sentence, two line breaks and the error's description.
QString failureText(const char* sentence, const QString& description);

QString withForwardSlashes(QString text);

}  // namespace tagwright::EngineText
