#pragma once
#include "content/shop/ShopContent.h"
#include "game/shop/SkinShopWindow.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/UiTestWorld.h"

#include <string>
#include <vector>

namespace crowdrig {

/// The shipped settings, the shop's templates and the shop built into a window manager's canvas,
/// as the main scene builds it.
struct ShopContentWorld {
    ShopContentWorld() { test::LoadSettingsOrFail(); }
    /// Call once the world has every system it needs.
    void Build() {
        RegisterShopTemplates(t.world);
        {
            World::BuildScope scope(t.world);
            manager = &t.CanvasRoot("UIManager").AddComponent<UIManager>();
        }
        BuildShopInMainScene(t.world);
        window = dynamic_cast<SkinShopWindow*>(manager->GetWindow(WindowType::SkinShop));
    }
    SceneObject& Find(const char* name) const {
        std::vector<SceneObject*> stack{&window->Owner()};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (o->Name() == name) {
                return *o;
            }
            for (SceneObject* child : o->Children()) {
                stack.push_back(child);
            }
        }
        ADD_FAILURE() << "no object named " << name << " in the shop window";
        return window->Owner();
    }

    UiTestWorld t;
    UIManager* manager = nullptr;
    SkinShopWindow* window = nullptr;
};

} // namespace crowdrig
