/*
 * Checks a horizontally paged scroll view and a grid layout. The ScrollView fixture builds a
 * canvas, a masked viewport and its content, and registers a template that makes numbered pages;
 * its tests append pages, send drags and taps through the pointer, and let time pass for the
 * scrolling to settle. The grid test builds its own world and reads the cell positions after one
 * tick. Positions are in pixels, with y growing upwards.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask.h"
#include "engine/world/WorldBuilder.h"

#include <string>

namespace crowdrig {
namespace {

class ScrollView : public UiFixture {
protected:
    ScrollView() {
        SceneObject& canvas = MakeCanvas();
        // The viewport covers x 0 to 1000 and y 400 to 1200, so a page is 1000 wide and the drags
        // at y 800 start inside it.
        SceneObject& viewport = MakeBox(canvas, {0, 400}, {1000, 800}, "viewport");
        viewport.AddComponent<RectMask>();
        view = &viewport.AddComponent<PagedScrollView>();
        SceneObject& content = world.CreateObject("content", &viewport);
        view->SetContent(&content.AddComponent<RectTransform>());
        page = world.Templates().Register("page", [this](World& w) -> SceneObject& {
            // The counter makes names follow creation order, so a test can tell which panels were
            // kept or removed.
            SceneObject& p = w.CreateObject("page" + std::to_string(++made));
            p.AddComponent<RectTransform>();
            p.AddComponent<Image>();
            return p;
        });
    }
    std::string Names() const {
        std::string out;
        for (const SceneObject* p : view->Panels()) {
            out += p->Name() + " ";
        }
        return out;
    }

    PagedScrollView* view = nullptr;
    TemplateId page;
    int made = 0;
};

TEST_F(ScrollView, PanelsAppendAtTheBackAndTheFrontComesOffAtOnce) {
    for (int i = 0; i < 3; ++i) {
        view->AppendPanel(page);
    }
    EXPECT_EQ(Names(), "page1 page2 page3 ");
    // Emptying by count, as a tab rebuilding its pages does: each call takes a different panel.
    const size_t count = view->PanelCount();
    for (size_t i = 0; i < count; ++i) {
        view->RemoveFrontPanel();
    }
    EXPECT_EQ(view->PanelCount(), 0u);
    view->AppendPanel(page);
    world.Tick(); // the removed panels go at the frame's end; the new one stays
    EXPECT_EQ(Names(), "page4 ");
    EXPECT_EQ(world.ObjectCount(), 4u); // canvas, viewport, content and page4
}

TEST_F(ScrollView, PanelsSitOnePageApartAndSwipesSnapToTheNextPage) {
    for (int i = 0; i < 3; ++i) {
        view->AppendPanel(page);
    }
    const auto panels = view->Panels();
    EXPECT_NEAR(panels[1]->GetComponent<RectTransform>()->ScreenRect().x, 1000, 1e-3f);

    Drag({800, 800}, {500, 800}); // 30 % of a page to the left
    world.TickSeconds(1);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_NEAR(view->ScrollOffset(), 1000, 1e-3f);
    EXPECT_NEAR(panels[1]->GetComponent<RectTransform>()->ScreenRect().x, 0, 1e-3f);

    Drag({500, 800}, {450, 800}); // a nudge springs back
    world.TickSeconds(1);
    EXPECT_EQ(view->CurrentPage(), 1);

    Drag({800, 800}, {100, 800});
    Drag({800, 800}, {100, 800}); // past the last page: stays on it
    world.TickSeconds(1);
    EXPECT_EQ(view->CurrentPage(), 2);
}

TEST_F(ScrollView, DraggingStartedOnAButtonInsideScrollsAndCancelsTheClick) {
    view->AppendPanel(page);
    view->AppendPanel(page);
    // On screen the cell covers x 100 to 300 and y 500 to 700, as the viewport starts at y 400, so
    // the tap at (150, 550) falls inside it.
    SceneObject& cell = MakeBox(*view->Panels()[0], {100, 100}, {200, 200}, "cell");
    int clicks = 0;
    cell.AddComponent<Button>().ClickEvent().AddListener([&] { ++clicks; });
    Tap({150, 550});
    EXPECT_EQ(clicks, 1);
    Drag({150, 550}, {150 - 400, 550});
    world.TickSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->CurrentPage(), 1);
}

TEST_F(ScrollView, ClipsItsPanelsToTheViewport) {
    view->AppendPanel(page);
    view->AppendPanel(page);
    // x 1050 is still on the 1080-wide screen, and the unscrolled second page starts at x 1000, so
    // the mask is what rules out a hit.
    EXPECT_FALSE(ui.IsPointerOverUI({1050, 600})); // the second page lies outside the viewport
}

TEST(GridLayoutTest, LaysCellsOutInRowsFromTheTopLeft) {
    World world;
    WorldBuilder(world).Ui();
    SceneObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& grid = world.CreateObject("grid", &canvas);
    grid.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {700, 700});
    GridLayout& layout = grid.AddComponent<GridLayout>();
    layout.SetCellSize({200, 200});
    layout.SetSpacing({20, 20});
    layout.SetPadding({10, 10, 10, 10});
    layout.SetColumns(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(&world.CreateObject("cell", &grid).AddComponent<RectTransform>());
    }
    world.Tick();
    // The step between cells is 200 + 20 = 220. The grid's top edge is at 700, so the first row's
    // bottom is at 700 - 10 - 200 = 490 and the second row's at 270; the third column starts at 10
    // + 440 = 450.
    EXPECT_NEAR(cells[0]->ScreenRect().x, 10, 1e-3f);
    EXPECT_NEAR(cells[0]->ScreenRect().y, 700 - 10 - 200, 1e-3f);
    EXPECT_NEAR(cells[2]->ScreenRect().x, 10 + 2 * 220, 1e-3f);
    EXPECT_NEAR(cells[3]->ScreenRect().x, 10, 1e-3f); // second row
    EXPECT_NEAR(cells[3]->ScreenRect().y, 700 - 10 - 220 - 200, 1e-3f);
}

} // namespace
} // namespace crowdrig
