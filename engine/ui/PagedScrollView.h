#pragma once
#include "engine/core/Handle.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace crowdrig {

/// Pages side by side in a content object, one page per viewport width, swiped sideways and
/// snapped to a page when the finger lets go. Each panel fills the viewport.
class PagedScrollView final : public UiControl {
public:
    /// A swipe this far (fraction of the viewport width) turns the page, whatever its speed.
    static constexpr float SWIPE_FRACTION = 0.15f;
    /// How fast a page settles: the gap shrinks by this rate per second.
    static constexpr float SNAP_RATE = 14;

    /// The object that holds the panels; it should be a child of this view.
    void SetContent(RectTransform* content);
    RectTransform* Content() const { return _content.Get(); }

    size_t PanelCount() const;
    /// The panels in page order.
    std::vector<SceneObject*> Panels() const;
    /// Removes the first page at once (it leaves the list now; the object goes at frame end).
    void RemoveFrontPanel();
    /// Builds a panel from a template and appends it as the last page.
    SceneObject& AppendPanel(TemplateId panelTemplate);

    int CurrentPage() const { return _page; }
    /// Moves to a page; with `animate` it slides there, otherwise it jumps.
    void GoToPage(int page, bool animate = true);
    UiEvent<int>& PageChangedEvent() { return _pageChanged; }
    /// The content's scroll offset in canvas units (0 at the first page).
    float ScrollOffset() const { return _scroll; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;
    void OnFrame() override;

private:
    float PageWidth() const;
    float PixelsPerUnit() const;
    void LayoutPanels();
    void SetPage(int page);

    Handle<RectTransform> _content;
    int _page = 0;
    float _scroll = 0;
    bool _dragging = false;
    UiEvent<int> _pageChanged;
};

} // namespace crowdrig
