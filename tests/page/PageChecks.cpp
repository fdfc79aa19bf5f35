/*
 * checkPage runs consistency checks on any page and returns the first failure message, or an empty
 * string when every check passes. It builds element spans from the tokenizer and HtmlElementTable
 * and checks their offsets and order. It then removes sampled elements and inserts a script link,
 * each time in a fresh HtmlDocument, and compares the bytes with a splice of the original. Last,
 * it compares script sources with gumbo's tree, but only for pages gumbo reads as written.
 */
#include "PageChecks.h"

#include "GumboScripts.h"
#include "HtmlDocument.h"
#include "HtmlElementTable.h"
#include "HtmlTokenizer.h"
#include "PageTitle.h"

#include "com/Error.h"

#include <algorithm>

namespace pagechecks {

namespace {

// The script link that checkInsertion inserts, matching the one the edit tests use.
const QString kLink = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\" src=\"../js/menu.js\"></SCRIPT>\r\n");

std::vector<host::HtmlElementSpan> spansOf(const QByteArray& page)
{
    return host::HtmlElementTable::build(page, host::HtmlTokenizer::tokenize(page));
}

QByteArray lowerName(const QByteArray& page, const host::HtmlElementSpan& e)
{
    return page.mid(e.nameBegin, e.nameLength).toLower();
}

// Void and raw-text elements end where the tokenizer says, whatever surrounds them.
bool endsByItself(const QByteArray& page, const host::HtmlElementSpan& e)
{
    const QByteArray name = lowerName(page, e);
    return e.isVoid || host::HtmlElementTable::isRawText(name);
}

QString checkSpans(const QByteArray& page, const std::vector<host::HtmlElementSpan>& spans)
{
    // Span offsets are unsigned 32-bit, so the page size is compared in that type.
    const uint32_t n = uint32_t(page.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        const host::HtmlElementSpan& e = spans[i];
        // For "<p>a</p>", begin is 0, startEnd 3 and contentEnd 4 (before the end tag), end 8, and
        // the page size is 8.
        if (!(e.begin < e.startEnd && e.startEnd <= e.contentEnd && e.contentEnd <= e.end && e.end <= n))
            return QStringLiteral("element %1 has offsets out of order").arg(i);
        // The name must start right after '<' and the span's first token must end with '>', so a
        // span never starts at an end tag, a comment or text.
        if (page[e.begin] != '<' || e.nameBegin != e.begin + 1 || page[e.startEnd - 1] != '>')
            return QStringLiteral("element %1 does not begin with its start tag").arg(i);
        // Starts must strictly increase, so all()'s index j and spans[j] refer to the same
        // element.
        if (i > 0 && spans[i - 1].begin >= e.begin)
            return QStringLiteral("element %1 is out of document order").arg(i);
    }
    return {};
}

QString checkRemoval(const QByteArray& page, const std::vector<host::HtmlElementSpan>& spans, size_t index)
{
    // A fresh document per check keeps earlier edits out of this one.
    auto document = host::HtmlDocument::fromBytes(page);
    auto all = document->all();
    // Item(j) is paired with spans[j] below, so both counts must agree.
    if (size_t(all->length()) != spans.size())
        return QStringLiteral("all() lists %1 elements, the table %2").arg(all->length()).arg(spans.size());
    std::vector<QString> before;
    for (size_t j = 0; j < spans.size(); ++j)
        before.push_back(endsByItself(page, spans[j]) ? all->Item(int32_t(j))->outerHTML() : QString());
    const host::HtmlElementSpan& cut = spans[index];
    all->Item(int32_t(index))->setOuterHTML(QString());
    // Only the removed element's bytes [begin, end) may disappear.
    const QByteArray expected = page.left(cut.begin) + page.mid(cut.end);
    if (document->bytes() != expected)
        return QStringLiteral("removing element %1 changed other bytes").arg(index);
    for (size_t j = 0; j < spans.size(); ++j) {
        // The removed element itself counts as inside, since its begin equals cut.begin, so its
        // handle must fail too.
        const bool inside = spans[j].begin >= cut.begin && spans[j].begin < cut.end;
        try {
            // Item(j) comes from the listing taken before the removal; outerHTML throws com::Error
            // for an element that is gone.
            const QString text = all->Item(int32_t(j))->outerHTML();
            if (inside)
                return QStringLiteral("element %1 inside the removed element %2 is still usable").arg(j).arg(index);
            if (endsByItself(page, spans[j]) && text != before[j])
                return QStringLiteral("element %1 changed its text when element %2 was removed").arg(j).arg(index);
        } catch (const com::Error&) {
            // Gone: removed with its container, or no longer a tag (e.g. now inside a comment).
        }
    }
    return {};
}

QString checkInsertion(const QByteArray& page, const std::vector<host::HtmlElementSpan>& spans)
{
    // The link goes into the first head, or else into the first non-void element.
    auto isHead = [&](const host::HtmlElementSpan& e) { return lowerName(page, e) == "head"; };
    auto target = std::find_if(spans.begin(), spans.end(), isHead);
    const bool intoHead = target != spans.end();
    if (!intoHead)
        target = std::find_if(spans.begin(), spans.end(), [](const host::HtmlElementSpan& e) { return !e.isVoid; });
    // A page with no non-void element has nowhere to insert, so nothing is checked.
    if (target == spans.end())
        return {};
    auto document = host::HtmlDocument::fromBytes(page);
    const int scriptsBefore = document->all()->tags(QStringLiteral("script"))->length();
    document->all()->Item(int32_t(target - spans.begin()))->insertAdjacentHTML(QStringLiteral("beforeEnd"), kLink);
    // contentEnd is just before the element's end tag, or where its content ends when it has none.
    const QByteArray expected = page.left(target->contentEnd) + kLink.toUtf8() + page.mid(target->contentEnd);
    if (document->bytes() != expected)
        return QStringLiteral("inserting changed bytes other than the insertion point");
    // Outside a head the link may land in raw text, for example in a style or title element, where
    // it is not a tag. So only a head insertion must add a listed script.
    if (!intoHead)
        return {};
    auto scripts = document->all()->tags(QStringLiteral("SCRIPT"));
    if (scripts->length() != scriptsBefore + 1)
        return QStringLiteral("the script inserted into head is not listed");
    return {};
}

QString checkGumbo(const QByteArray& page)
{
    // Pages that gumbo's tree would not keep as written are not compared.
    if (!gumboKeepsTagsAsWritten(page))
        return {};
    // Both lists get CR and CRLF turned into LF, because gumbo normalizes newlines in its input
    // while our values keep "\r\n" as written.
    auto normalized = [](QStringList list) {
        for (QString& s : list)
            s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
        return list;
    };
    const QStringList ours = normalized(ourScriptSources(page));
    // gumbo turns these characters into U+FFFD, so such values cannot be compared.
    if (hasCharactersGumboReplaces(ours.join(QString())))
        return {};
    const QStringList theirs = normalized(gumboScriptSources(page));
    // The lists must agree in length and order, script by script.
    if (ours != theirs)
        return QStringLiteral("scripts differ from gumbo's: ours [%1], gumbo [%2]")
            .arg(ours.join(u" | "), theirs.join(u" | "));
    return {};
}

}  // namespace

// Every script's src in listing order, with "" for a script that has no src.
QStringList ourScriptSources(const QByteArray& page)
{
    auto document = host::HtmlDocument::fromBytes(page);
    auto scripts = document->all()->tags(QStringLiteral("SCRIPT"));
    QStringList sources;
    for (int32_t i = 0; i < scripts->length(); ++i)
        sources.append(scripts->Item(i)->src());
    return sources;
}

QString checkPage(const QByteArray& page)
{
    const std::vector<host::HtmlElementSpan> spans = spansOf(page);
    QString failure = checkSpans(page, spans);
    if (!failure.isEmpty())
        return failure;
    (void)host::pageTitleOf(page);
    // A few elements spread over the page: the first, the last, and some between.
    const size_t step = std::max<size_t>(1, spans.size() / 6);
    for (size_t i = 0; i < spans.size() && failure.isEmpty(); i += step)
        failure = checkRemoval(page, spans, i);
    // The last element is always checked, even when the step skips it.
    if (failure.isEmpty() && !spans.empty())
        failure = checkRemoval(page, spans, spans.size() - 1);
    if (failure.isEmpty())
        failure = checkInsertion(page, spans);
    if (failure.isEmpty())
        failure = checkGumbo(page);
    return failure;
}

}  // namespace pagechecks
