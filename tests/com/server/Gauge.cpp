/*
 * Gauge is a control that keeps a caption and a 16-bit level and shows them in a QLabel it owns.
 * Late-bound callers reach both values through a dispatch table that maps each name and id to a
 * lambda. The container hands over a site through SetSite, and every setter reports the change to
 * that site. Show reads the site's ambient user mode to decide whether to add a design marker.
 * InitProperties resets both values, and ReadProperties and WriteProperties move them through the
 * property bag with an empty or zero default.
 */
#include "Gauge.h"

#include "LifeCount.h"

#include <com/DispatchTable.h>

#include <QLabel>

namespace comtest {

using com::InvokeKind;
using com::Variant;
using Table = com::DispatchTable<Gauge>;

namespace {
const Table& table()
{
    // A function-local static, so the table is built once on the first call and shared by every
    // Gauge.
    static const Table t{
        {IdCaption, QStringLiteral("Caption"), Table::GetPut,
         [](Gauge& g, InvokeKind k, std::span<Variant> a) -> Variant {
             // Any kind other than PropertyPut is treated as a read, and a read ignores its
             // arguments; a put needs exactly one argument.
             if (k != InvokeKind::PropertyPut)
                 return Variant(g.caption());
             com::requireArgs(a, 1, 1);
             g.setCaption(a[0].toString());
             return Variant();
         }},
        {IdLevel, QStringLiteral("Level"), Table::GetPut,
         [](Gauge& g, InvokeKind k, std::span<Variant> a) -> Variant {
             if (k != InvokeKind::PropertyPut)
                 return Variant(g.level());
             com::requireArgs(a, 1, 1);
             g.setLevel(a[0].toInt16());
             return Variant();
         }},
    };
    return t;
}
}  // namespace

Gauge::Gauge() : m_label(new QLabel)
{
    m_label->setFrameShape(QFrame::Box);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAutoFillBackground(true);
    m_label->setStyleSheet(QStringLiteral("background: #ffd000; color: #000080;"));
    ++lifeCount().constructed;
}

Gauge::~Gauge()
{
    // data() is null if the container already deleted the label as a child of its window, and
    // deleting a null pointer does nothing.
    delete m_label.data();
    ++lifeCount().destroyed;
}

com::DispId Gauge::GetIDOfName(const QString& name)
{
    return table().idOf(name);
}

Variant Gauge::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

void Gauge::InitProperties()
{
    m_caption.clear();
    m_level = 0;
}

void Gauge::ReadProperties(com::IPropertyBag* bag)
{
    m_caption = bag->Read(QStringLiteral("Caption"), Variant(QString())).toString();
    // Both reads pass the same defaults that WriteProperties passes, an empty string and zero, so
    // the two methods stay paired.
    m_level = bag->Read(QStringLiteral("Level"), Variant(int16_t(0))).toInt16();
}

void Gauge::WriteProperties(com::IPropertyBag* bag)
{
    bag->Write(QStringLiteral("Caption"), Variant(m_caption), Variant(QString()));
    bag->Write(QStringLiteral("Level"), Variant(m_level), Variant(int16_t(0)));
}

void Gauge::Show()
{
    // The label may already be gone if the container deleted it.
    if (!m_label)
        return;
    // With no site, userMode is false and the marker is shown. For example, caption "Fuel" and
    // level 42 give "Fuel: 42 (design)" without a site, and "Fuel: 42" in user mode.
    const bool userMode = m_site && m_site->AmbientUserMode();
    m_label->setText(QStringLiteral("%1: %2%3").arg(m_caption).arg(m_level).arg(userMode ? QString() : QStringLiteral(" (design)")));
}

void Gauge::Resize(int widthTwips, int heightTwips)
{
    // Width and height convert separately, because the horizontal and vertical twip scales are
    // kept apart.
    if (m_label)
        m_label->resize(com::twipsToPixelsX(widthTwips), com::twipsToPixelsY(heightTwips));
}

QWidget* Gauge::Widget()
{
    return m_label;
}

void Gauge::setCaption(const QString& caption)
{
    m_caption = caption;
    // The field is set before the site is told, so a site that reads the property back sees the
    // new value; InitProperties and ReadProperties assign the fields directly and send no notice.
    changed(QStringLiteral("Caption"));
}

void Gauge::setLevel(int16_t level)
{
    m_level = level;
    changed(QStringLiteral("Level"));
}

void Gauge::changed(const QString& property)
{
    if (m_site)
        m_site->OnPropertyChanged(property);
}

}  // namespace comtest
