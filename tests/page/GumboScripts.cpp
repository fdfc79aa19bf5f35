#include "GumboScripts.h"

#include "HtmlEncoding.h"

#include <QRegularExpression>

#include <gumbo.h>

namespace pagechecks {

namespace {
void collect(const GumboNode* node, QStringList& sources)
{
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return;
    const GumboElement& e = node->v.element;
    if (e.tag == GUMBO_TAG_SCRIPT) {
        const GumboAttribute* src = gumbo_get_attribute(&e.attributes, "src");
        // gumbo's values are UTF-8; a U+FEFF at the start of one is text, which fromUtf8 would drop.
        sources.append(src ? host::HtmlEncoding::of(QByteArrayView(src->value)).decode(src->value) : QString());
    }
    for (unsigned i = 0; i < e.children.length; ++i)
        collect(static_cast<const GumboNode*>(e.children.data[i]), sources);
}
}  // namespace

QStringList gumboScriptSources(const QByteArray& page)
{
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), size_t(page.size()));
    QStringList sources;
    collect(output->root, sources);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return sources;
}

// gumbo 0.10 replaces control characters and noncharacters with U+FFFD, also in attribute
// values; current HTML keeps them (a parse error only), and so do we.
bool hasCharactersGumboReplaces(const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        const bool c0 = c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r';
        const bool c1 = c >= 0x7F && c <= 0x9F;
        const bool nonCharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
        if (c0 || c1 || nonCharacter)
            return true;
    }
    return false;
}

// gumbo 0.10 lets a long numeric reference overflow into some other character; HTML (and we)
// make anything beyond U+10FFFF a U+FFFD.
bool hasLongNumericReference(const QByteArray& page)
{
    static const QRegularExpression longNumber(QStringLiteral("&#(?:[0-9]{8,}|[xX][0-9a-fA-F]{7,})"));
    return longNumber.match(QString::fromUtf8(page)).hasMatch();
}

bool gumboKeepsTagsAsWritten(const QByteArray& page)
{
    if (page.contains('\0') || !host::HtmlEncoding::isValidUtf8(page) || hasCharactersGumboReplaces(QString::fromUtf8(page)) ||
        hasLongNumericReference(page))
        return false;
    const QByteArray lower = page.toLower();
    static const char* const moved[] = {"<svg", "<math", "<table", "<select", "<frameset", "<frame",
                                        "<template", "<noscript", "<option", "<optgroup", "<caption",
                                        "<colgroup", "<tbody", "<thead", "<tfoot", "<tr", "<td", "<th",
                                        "<keygen", "<image", "<isindex"};
    for (const char* tag : moved) {
        if (lower.contains(tag))
            return false;
    }
    return true;
}

}  // namespace pagechecks
