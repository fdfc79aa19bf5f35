#include "GumboScripts.h"
#include "PageChecks.h"
#include "PageFixtures.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// gumbo is the oracle for which script elements a page holds and what their src values are,
// wherever its tree keeps the tags as written (gumboKeepsTagsAsWritten says where it does not).
// CR LF in values is compared as LF: gumbo normalizes line ends, we report values as written.

namespace {

QStringList normalized(QStringList values)
{
    for (QString& v : values)
        v.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
    return values;
}

TEST(GumboAgreement, OnTheFixtures)
{
    int compared = 0;
    for (const QString& name : pagefixtures::fixtureNames()) {
        const QByteArray page = pagefixtures::fixture(name);
        if (!pagechecks::gumboKeepsTagsAsWritten(page))
            continue;
        ++compared;
        EXPECT_EQ(normalized(pagechecks::ourScriptSources(page)).join(u" | ").toStdString(), normalized(pagechecks::gumboScriptSources(page)).join(u" | ").toStdString())
            << name.toStdString();
    }
    EXPECT_GT(compared, 0) << "no fixture was compared";
}

TEST(GumboAgreement, OnGeneratedPages)
{
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        const QByteArray page = pagefixtures::generatedPage(seed);
        ASSERT_TRUE(pagechecks::gumboKeepsTagsAsWritten(page)) << "the generator writes only comparable pages";
        EXPECT_EQ(normalized(pagechecks::ourScriptSources(page)).join(u" | ").toStdString(), normalized(pagechecks::gumboScriptSources(page)).join(u" | ").toStdString())
            << "seed " << seed << ":\n" << page.constData();
    }
}

// Every page check (removal, insertion, gumbo) on the generated pages and on the fuzzer's saved
// inputs, so that what the fuzzer found stays fixed.
TEST(PageChecks, HoldOnGeneratedPages)
{
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        const QByteArray page = pagefixtures::generatedPage(seed);
        EXPECT_EQ(pagechecks::checkPage(page).toStdString(), "") << "seed " << seed << ":\n" << page.constData();
    }
}

TEST(PageChecks, HoldOnTheFixturesAndTheFuzzCorpus)
{
    QStringList files;
    for (const QString& name : pagefixtures::fixtureNames())
        files.append(QStringLiteral("%1/tests/page/fixtures/%2").arg(testsupport::sourceDir(), name));
    const QDir corpus(QStringLiteral(PAGE_FUZZ_CORPUS));
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name))
        files.append(corpus.filePath(name));
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(pagechecks::checkPage(file.readAll()).toStdString(), "") << path.toStdString();
    }
}

}  // namespace
