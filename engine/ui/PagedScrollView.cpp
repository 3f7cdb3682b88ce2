/*
 * Shows a row of panels by shifting their common content object. The state is the current page and
 * a scroll offset in canvas units; LayoutPanels turns the offset into positions and must run after
 * either the offset or the set of panels changes. A drag moves the offset directly, its end
 * chooses a page through GoToPage, and OnFrame then eases the offset towards that page. Page
 * changes go through SetPage, which raises the event only for a different page.
 */
#include "engine/ui/PagedScrollView.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

void PagedScrollView::SetContent(RectTransform* content) {
    _content = content;
    LayoutPanels();
}

std::vector<SceneObject*> PagedScrollView::Panels() const {
    std::vector<SceneObject*> panels;
    if (const RectTransform* content = _content.Get()) {
        for (SceneObject* child : content->Owner().Children()) {
            if (child->IsAlive()) {
                panels.push_back(child);
            }
        }
    }
    return panels;
}

size_t PagedScrollView::PanelCount() const {
    return Panels().size();
}

void PagedScrollView::RemoveFrontPanel() {
    const std::vector<SceneObject*> panels = Panels();
    if (panels.empty()) {
        return;
    }
    // Removal waits for the frame's end; take the panel out of the content now so that a loop
    // removing the front panel n times removes n different panels.
    SceneObject& front = *panels.front();
    front.SetActive(false);
    front.SetParent(nullptr, false);
    GetWorld().Remove(front);
    // The panel list was taken before the removal, so the new last index is size - 2. Removing
    // from three panels while on page 2 gives page 1; removing the only panel gives 0.
    SetPage(std::max(0, std::min(_page, static_cast<int>(panels.size()) - 2)));
    _scroll = static_cast<float>(_page) * PageWidth();
    LayoutPanels();
}

SceneObject& PagedScrollView::AppendPanel(TemplateId panelTemplate) {
    RectTransform* content = _content.Get();
    SceneObject& panel =
        GetWorld().Instantiate(panelTemplate, content != nullptr ? &content->Owner() : nullptr);
    // LayoutPanels skips panels without a RectTransform, so one is added before the layout.
    if (panel.GetComponent<RectTransform>() == nullptr) {
        panel.AddComponent<RectTransform>();
    }
    LayoutPanels();
    return panel;
}

float PagedScrollView::PageWidth() const {
    const RectTransform* own = Rect();
    return own != nullptr ? own->Width() : 0.0f;
}

float PagedScrollView::PixelsPerUnit() const {
    const RectTransform* own = Rect();
    if (own == nullptr) {
        return 1;
    }
    const float s = glm::length(Vec2(own->LocalToScreen()[0]));
    // Callers divide by this, so a view scaled to nothing yields 1 instead of 0.
    return s > 1e-6f ? s : 1.0f;
}

void PagedScrollView::LayoutPanels() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    content->Stretch();
    // Must follow Stretch, which resets the anchored position to zero; the same holds for each
    // panel below.
    content->SetAnchoredPosition({-_scroll, 0});
    const float width = PageWidth();
    const std::vector<SceneObject*> panels = Panels();
    for (size_t i = 0; i < panels.size(); ++i) {
        if (RectTransform* rt = panels[i]->GetComponent<RectTransform>()) {
            rt->Stretch();
            rt->SetAnchoredPosition({width * static_cast<float>(i), 0});
        }
    }
}

void PagedScrollView::SetPage(int page) {
    if (page == _page) {
        return;
    }
    _page = page;
    _pageChanged.Invoke(page);
}

void PagedScrollView::GoToPage(int page, bool animate) {
    const int last = std::max(0, static_cast<int>(PanelCount()) - 1);
    SetPage(std::clamp(page, 0, last));
    // When animating, the offset is left as it is and OnFrame closes the gap.
    if (!animate) {
        _scroll = static_cast<float>(_page) * PageWidth();
    }
    LayoutPanels();
}

void PagedScrollView::OnPointerDown(const UiPointerEvent& e) {}

void PagedScrollView::OnBeginDrag(const UiPointerEvent& e) {
    // Decided once per drag: if the control is not interactable now, the later drag and end events
    // are ignored too.
    _dragging = IsInteractable();
    OnDrag(e);
}

void PagedScrollView::OnDrag(const UiPointerEvent& e) {
    if (!_dragging) {
        return;
    }
    // Moving the finger left gives a negative delta and raises the offset: -30 pixels at 2 pixels
    // per unit adds 15.
    _scroll -= e.delta.x / PixelsPerUnit();
    LayoutPanels();
}

void PagedScrollView::OnEndDrag(const UiPointerEvent& e) {
    if (!_dragging) {
        return;
    }
    _dragging = false;
    const float width = PageWidth();
    if (width <= 0) {
        return;
    }
    const float swipe = (e.position.x - e.pressPosition.x) / PixelsPerUnit();
    int target = static_cast<int>(std::lround(_scroll / width));
    // A long enough swipe counts from the current page, not the nearest one. With width 400 the
    // limit is 60, so a swipe of -80 on page 1 goes to page 2 although offset 480 rounds to 1.
    // GoToPage clamps the result at both ends.
    if (std::abs(swipe) > SWIPE_FRACTION * width) {
        target = _page + (swipe < 0 ? 1 : -1);
    }
    GoToPage(target, true);
}

void PagedScrollView::OnFrame() {
    if (_dragging) {
        return;
    }
    const float target = static_cast<float>(_page) * PageWidth();
    if (_scroll == target) {
        return;
    }
    // The exponential makes the easing independent of frame rate: two half-length frames close the
    // same gap as one full frame. At 60 frames per second k is about 0.21.
    const float k = 1.0f - std::exp(-SNAP_RATE * GetWorld().GetTime().deltaTime);
    _scroll += (target - _scroll) * k;
    // Easing alone only approaches the target; snapping within half a unit lets the equality test
    // above end the work.
    if (std::abs(target - _scroll) < 0.5f) {
        _scroll = target;
    }
    LayoutPanels();
}

} // namespace crowdrig
