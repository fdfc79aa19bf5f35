/*
 * These gtest cases check KeyedCollection. Items are numbered from 1 in insertion order and can
 * carry optional string keys that compare without regard to case. Items are removed by key or by
 * position, and failed calls raise numbered errors without touching the items. Access through
 * IDispatch covers the default member and an enumerator that works on a snapshot. Further cases
 * recover the collection from a Variant and stress 5000 keyed paths.
 */
#include "ErrorNumber.h"

#include <controls/KeyedCollection.h>
#include <controls/VariantEnumerator.h>

#include <com/Dispatch.h>

#include <gtest/gtest.h>

using com::ComPtr;
using com::Variant;
using controls::KeyedCollection;
using controlstest::raisedBy;

namespace {

// Walks positions 1 to Count with Item(int), so the list shows the stored order.
QStringList texts(const KeyedCollection& c)
{
    QStringList out;
    for (int i = 1; i <= c.Count(); ++i)
        out << c.Item(i).toString();
    return out;
}

TEST(KeyedCollectionTest, ItemsKeepOrderOfInsertionAndAreFoundByKey)
{
    ComPtr<KeyedCollection> c = KeyedCollection::create();
    c->Add(Variant("c:\\web\\b.htm"), "c:\\web\\b.htm");
    // An item without a key can be reached only by its position.
    c->Add(Variant("no key"));
    c->Add(Variant("c:\\web\\a.htm"), "c:\\web\\a.htm");
    EXPECT_EQ(c->Count(), 3);
    EXPECT_EQ(texts(*c), (QStringList{"c:\\web\\b.htm", "no key", "c:\\web\\a.htm"}));
    EXPECT_EQ(c->Item("c:\\web\\a.htm").toString(), "c:\\web\\a.htm");
    // Keys compare without regard to case.
    EXPECT_EQ(c->Item("C:\\WEB\\A.HTM").toString(), "c:\\web\\a.htm");
    EXPECT_TRUE(c->Contains("C:\\Web\\B.htm"));
}

TEST(KeyedCollectionTest, RemoveByKeyOrNumberClosesTheGap)
{
    ComPtr<KeyedCollection> c = KeyedCollection::create();
    for (const char* s : {"a", "b", "c", "d"})
        c->Add(Variant(s), s);
    // "B" removes the item keyed "b", and Remove(1) then removes "a" by position.
    c->Remove("B");
    EXPECT_EQ(texts(*c), (QStringList{"a", "c", "d"}));
    c->Remove(1);
    EXPECT_EQ(texts(*c), (QStringList{"c", "d"}));
    EXPECT_EQ(c->Item("d").toString(), "d");
    EXPECT_FALSE(c->Contains("a"));
    // A removed key may be added again, and goes last.
    c->Add(Variant("b again"), "b");
    // A key that was removed may be added again, and the new item goes last.
    EXPECT_EQ(texts(*c), (QStringList{"c", "d", "b again"}));
    EXPECT_EQ(c->Item("b").toString(), "b again");
}

struct CollectionErrorCase {
    const char* name;
    std::function<void(KeyedCollection&)> call;
    int number;
    const char* description;
};

class KeyedCollectionErrorTest : public ::testing::TestWithParam<CollectionErrorCase> {};

TEST_P(KeyedCollectionErrorTest, FailsAndLeavesTheItems)
{
    ComPtr<KeyedCollection> c = KeyedCollection::create();
    c->Add(Variant("x"), "x");
    c->Add(Variant("y"), "y");
    // raisedBy reports number 0 when nothing is thrown, so a call that does not fail fails the
    // number check.
    const auto raised = raisedBy([&] { GetParam().call(*c); });
    EXPECT_EQ(raised.number, GetParam().number);
    EXPECT_EQ(raised.description, QString::fromUtf8(GetParam().description));
    EXPECT_EQ(texts(*c), (QStringList{"x", "y"}));
}

// A duplicate key in another case still counts as a duplicate and raises 457. Missing keys and
// positions 0 or 3 in a two-item collection raise 5.
INSTANTIATE_TEST_SUITE_P(
    Errors, KeyedCollectionErrorTest,
    ::testing::Values(
        CollectionErrorCase{"DuplicateKey", [](KeyedCollection& c) { c.Add(Variant("again"), "x"); }, 457,
                            "This key is already associated with an element of this collection"},
        CollectionErrorCase{"DuplicateKeyOtherCase", [](KeyedCollection& c) { c.Add(Variant("again"), "Y"); }, 457,
                            "This key is already associated with an element of this collection"},
        CollectionErrorCase{"MissingKey", [](KeyedCollection& c) { c.Item("z"); }, 5, "Invalid procedure call or argument"},
        CollectionErrorCase{"RemoveMissingKey", [](KeyedCollection& c) { c.Remove("z"); }, 5, "Invalid procedure call or argument"},
        CollectionErrorCase{"ItemZero", [](KeyedCollection& c) { c.Item(0); }, 5, "Invalid procedure call or argument"},
        CollectionErrorCase{"ItemPastCount", [](KeyedCollection& c) { c.Item(3); }, 5, "Invalid procedure call or argument"},
        CollectionErrorCase{"RemovePastCount", [](KeyedCollection& c) { c.Remove(3); }, 5, "Invalid procedure call or argument"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyedCollectionTest, DispatchOffersCountItemAddRemoveAndEnumeration)
{
    ComPtr<KeyedCollection> c = KeyedCollection::create();
    ComPtr<com::IDispatch> d = c.as<com::IDispatch>();
    // Through dispatch, the key is an optional second argument to Add.
    com::callMethod(d.get(), "Add", Variant("p1"), Variant("k1"));
    com::callMethod(d.get(), "Add", Variant("p2"));
    com::callMethod(d.get(), "Add", Variant("p3"), Variant("k3"));
    EXPECT_EQ(com::getProperty(d.get(), "Count").toInt32(), 3);
    EXPECT_EQ(com::getProperty(d.get(), "Item", int32_t(2)).toString(), "p2");
    EXPECT_EQ(com::getProperty(d.get(), "Item", "K3").toString(), "p3");
    // Item is the default member, and a 16-bit index works as well.
    Variant index[1] = {Variant(int16_t(1))};
    // DISPID_VALUE with PropertyGet reaches Item, here with a 16-bit index of 1.
    EXPECT_EQ(d->Invoke(com::DISPID_VALUE, com::InvokeKind::PropertyGet, index).toString(), "p1");
    com::callMethod(d.get(), "Remove", "k1");
    EXPECT_EQ(c->Count(), 2);
    // A duplicate key added through dispatch raises the same 457 as a direct Add.
    const auto raised = raisedBy([&] { com::callMethod(d.get(), "Add", Variant("dup"), Variant("k3")); });
    EXPECT_EQ(raised.number, 457);

    // DISPID_NEWENUM returns the enumerator wrapped in a Variant, and toObject recovers it as
    // IEnumVariant.
    Variant enumerator = d->Invoke(com::DISPID_NEWENUM, com::InvokeKind::PropertyGet, {});
    ComPtr<controls::IEnumVariant> e = enumerator.toObject<controls::IEnumVariant>();
    ASSERT_TRUE(e);
    // The walk sees the items as they were when it began.
    c->Add(Variant("late"));
    Variant got[3];
    uint32_t fetched = 0;
    // Asking for 3 items yields only 2 and returns S_FALSE. After Reset, a Next for a single item
    // succeeds with S_OK.
    EXPECT_EQ(e->Next(3, got, &fetched), com::S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(got[0].toString(), "p2");
    EXPECT_EQ(got[1].toString(), "p3");
    EXPECT_EQ(e->Reset(), com::S_OK);
    EXPECT_EQ(e->Next(1, got, &fetched), com::S_OK);
    EXPECT_EQ(got[0].toString(), "p2");
}

TEST(KeyedCollectionTest, ComesBackFromADispatchValue)
{
    ComPtr<KeyedCollection> c = KeyedCollection::create();
    Variant held(c);
    // from accepts a by-reference Variant and finds the same object, and it returns null for an
    // empty Variant.
    EXPECT_TRUE(sameObject(KeyedCollection::from(Variant::byRef(&held)), c));
    EXPECT_FALSE(KeyedCollection::from(Variant()));
}

TEST(KeyedCollectionTest, ManyPathsAddedAndRemovedByKeyStayConsistent)
{
    ComPtr<KeyedCollection> c = KeyedCollection::create();
    for (int i = 0; i < 5000; ++i) {
        const QString path = QStringLiteral("http://host/web/p%1.htm").arg(i);
        c->Add(Variant(path), path);
    }
    // Remove every odd one by key; the even ones stay, in order.
    for (int i = 1; i < 5000; i += 2)
        c->Remove(QStringLiteral("http://host/web/p%1.htm").arg(i));
    ASSERT_EQ(c->Count(), 2500);
    // After the odd paths are removed, item n is path p(2(n - 1)). For example, n = 1 gives p0 and
    // n = 2500 gives p4998.
    for (int n = 1; n <= c->Count(); ++n)
        ASSERT_EQ(c->Item(n).toString(), QStringLiteral("http://host/web/p%1.htm").arg(2 * (n - 1)));
    // Lookup by key still ignores case after thousands of removals.
    EXPECT_EQ(c->Item("HTTP://HOST/WEB/P4998.HTM").toString(), "http://host/web/p4998.htm");
}

}  // namespace
