#pragma once

#include "ComObject.h"
#include "Dispatch.h"
#include "PropertyBag.h"

#include <QString>

#include <functional>

class QWidget;

namespace com {

// What a container offers the control it hosts.
struct IControlSite : IUnknown {
    static constexpr Guid iid = "{B196B289-BAB4-101A-B69C-00AA00341D07}"_guid;
    // Ambient UserMode: False in a designer, True at run time.
    virtual bool AmbientUserMode() = 0;
    // The property-changed notice, naming the property by its own name.
    virtual void OnPropertyChanged(const QString& name) = 0;
    // The container window into which the control places its widget.
    virtual QWidget* ContainerWindow() = 0;
};

// The control side: lifecycle notifications in the order a container sends them
// (SetSite; InitProperties or ReadProperties; Resize; Show; WriteProperties when it saves).
struct IControl : IUnknown {
    static constexpr Guid iid = "{B196B288-BAB4-101A-B69C-00AA00341D07}"_guid;
    virtual void SetSite(ComPtr<IControlSite> site) = 0;
    virtual void InitProperties() = 0;
    virtual void ReadProperties(IPropertyBag* bag) = 0;
    virtual void WriteProperties(IPropertyBag* bag) = 0;
    virtual void Show() = 0;
    // Extent in twips.
    virtual void Resize(int widthTwips, int heightTwips) = 0;
    // The control's own widget; the control parents it into the site's container window.
    virtual QWidget* Widget() = 0;
};

// Twips <-> pixels at the screen's logical resolution (1440 twips an inch).
PLATFORM_EXPORT int twipsToPixelsX(int twips);
PLATFORM_EXPORT int twipsToPixelsY(int twips);
PLATFORM_EXPORT int pixelsToTwipsX(int pixels);
PLATFORM_EXPORT int pixelsToTwipsY(int pixels);

// A container's site for one control placed on a form: creates the control by ProgID through
// activation, places its widget at a rectangle in twips, and relays property-changed notices.
class PLATFORM_EXPORT ControlSite final : public ComObject<IControlSite> {
public:
    ControlSite(QWidget* container, bool userMode);
    // Creates and places the control: SetSite, then InitProperties (bag null) or ReadProperties,
    // then its widget goes into the container at the rectangle (twips) and Resize follows.
    // The container sends Show itself when its window is shown.
    ComPtr<IDispatch> createControl(const QString& progId, int left, int top, int width, int height, IPropertyBag* bag = nullptr);
    // Breaks the site <-> control cycle and takes the control's widget out of the container;
    // a container calls it before it goes away.
    void close();
    ComPtr<IControl> control() const { return m_control; }
    std::function<void(const QString&)> propertyChanged;  // optional observer of change notices

    bool AmbientUserMode() override { return m_userMode; }
    void OnPropertyChanged(const QString& name) override;
    QWidget* ContainerWindow() override { return m_container; }

private:
    QWidget* m_container;  // not owned
    bool m_userMode;
    ComPtr<IControl> m_control;
};

}  // namespace com
