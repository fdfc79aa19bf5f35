/*
 * These tests check that the document objects answer late-bound IDispatch calls by name, as a
 * script engine makes them. They use com::getProperty, com::callMethod and Invoke with
 * DISPID_VALUE. Member names match in any letter case ("ALL", "Item"), and a bad call surfaces as
 * a com::Error carrying an HRESULT code.
 */
#include "HtmlDocument.h"

#include "com/Dispatch.h"
#include "com/Error.h"

#include <gtest/gtest.h>

using com::ComPtr;
using com::Variant;

namespace {

// Turns the object held in a call's result Variant back into an IDispatch pointer for the next
// call.
ComPtr<com::IDispatch> objectOf(const Variant& v)
{
    return v.toObject<com::IDispatch>();
}

// The engine's calls by name: all, tags("SCRIPT"), Item(i), src, outerHTML = "",
// tags("head"), Item(0), insertAdjacentHTML("beforeEnd", ...).
TEST(PageDocumentDispatch, TheEngineCallsWorkByName)
{
    const QByteArray page = "<html><head>\r\n<script src=\"a.js\"></script>\r\n</head></html>";
    auto document = host::HtmlDocument::fromBytes(page);
    ComPtr<com::IDispatch> all = objectOf(com::getProperty(document.get(), "ALL"));
    ComPtr<com::IDispatch> scripts = objectOf(com::callMethod(all.get(), "tags", "SCRIPT"));
    EXPECT_EQ(com::getProperty(scripts.get(), "length").toInt32(), 1);
    ComPtr<com::IDispatch> script = objectOf(com::getProperty(scripts.get(), "Item", int32_t(0)));
    EXPECT_EQ(com::getProperty(script.get(), "src").toString(), "a.js");
    EXPECT_EQ(com::getProperty(script.get(), "tagName").toString(), "SCRIPT");
    EXPECT_EQ(com::callMethod(script.get(), "getAttribute", "SRC").toString(), "a.js");
    EXPECT_EQ(com::getProperty(script.get(), "outerHTML").toString(), "<script src=\"a.js\"></script>");
    // An empty string removes the script's bytes but keeps the CRLF on each side, so the page ends
    // up with "\r\n\r\n" after <head>.
    com::setProperty(script.get(), "outerHTML", Variant(QString()));

    ComPtr<com::IDispatch> heads = objectOf(com::callMethod(all.get(), "tags", "head"));
    // Item is called here with an int16_t index, while the earlier call used int32_t, so both
    // integer widths must be accepted.
    ComPtr<com::IDispatch> head = objectOf(com::callMethod(heads.get(), "Item", int16_t(0)));
    com::callMethod(head.get(), "insertAdjacentHTML", "beforeEnd", "<script src=\"b.js\"></script>\r\n");
    // The inserted text lands just before </head>, after the two CRLFs left by the removal.
    EXPECT_EQ(document->bytes(), "<html><head>\r\n\r\n<script src=\"b.js\"></script>\r\n</head></html>");
}

TEST(PageDocumentDispatch, ItemIsTheDefaultMember)
{
    auto document = host::HtmlDocument::fromBytes("<p><b>");
    ComPtr<com::IDispatch> all = objectOf(com::getProperty(document.get(), "all"));
    Variant index[1] = {Variant(int32_t(1))};
    // A PropertyGet on DISPID_VALUE with one argument reaches Item. On "<p><b>" index 1 is the
    // second listed element, B.
    ComPtr<com::IDispatch> bold = objectOf(all->Invoke(com::DISPID_VALUE, com::InvokeKind::PropertyGet, index));
    EXPECT_EQ(com::getProperty(bold.get(), "tagName").toString(), "B");
}

struct BadCall {
    const char* what;
    std::function<void(com::IDispatch* all)> call;
    com::HRESULT code;
};

TEST(PageDocumentDispatch, BadCallsFailWithAnError)
{
    auto document = host::HtmlDocument::fromBytes("<p>x</p>");
    ComPtr<com::IDispatch> all = objectOf(com::getProperty(document.get(), "all"));
    // Each lambda must throw a com::Error whose code is the given HRESULT: an unknown name, an
    // index past the one element, or a missing argument.
    const BadCall calls[] = {
        {"unknown member", [](com::IDispatch* a) { com::getProperty(a, "innerHTML"); }, com::DISP_E_UNKNOWNNAME},
        {"index out of range", [](com::IDispatch* a) { com::getProperty(a, "Item", int32_t(5)); }, com::E_INVALIDARG},
        {"tags without a name", [](com::IDispatch* a) { com::callMethod(a, "tags"); }, com::DISP_E_BADPARAMCOUNT},
    };
    for (const BadCall& c : calls) {
        try {
            c.call(all.get());
            // This line is reached only if the call returned without throwing.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const com::Error& e) {
            EXPECT_EQ(e.code(), c.code) << c.what;
        }
    }
}

}  // namespace
